# Compiles through ccache where it is installed. Paths are hashed relative to the
# source folder, so a clone in another folder finds what this one compiled; the
# precompiled headers need the two sloppiness settings to be cached at all.
option(BREVANTO_COMPILER_CACHE "Compile through ccache when it is installed" ON)

find_program(BREVANTO_CCACHE ccache)
if(BREVANTO_COMPILER_CACHE AND BREVANTO_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
      CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${BREVANTO_CCACHE})
endif()
