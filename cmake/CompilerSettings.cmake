# Warnings and sanitizers shared by every target of the project.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-unused-parameter)
add_compile_definitions(QT_NO_KEYWORDS BREVANTO_VERSION="${PROJECT_VERSION}")

if(BREVANTO_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined
                 -fno-omit-frame-pointer)
  add_compile_options(${sanitizers})
  add_link_options(${sanitizers})
endif()

# gold links the large test programs several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=gold" BREVANTO_HAVE_GOLD)
if(BREVANTO_HAVE_GOLD)
  add_link_options(-fuse-ld=gold)
endif()

# Each library of the project is a static library named after its folder.
function(brevanto_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# A plug-in library of the program folder (platform/rtl/PluginLibrary.h):
# lib<name>.so beside the programs, loaded when first needed, built whenever the
# library that loads it (loader) is built, so that every program that links the
# loader finds it. Sources and libraries are given to the target as usual.
function(brevanto_plugin name loader)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${BREVANTO_PROGRAM_DIR}
    PREFIX lib
    UNITY_BUILD OFF)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  add_dependencies(${loader} ${name})
endfunction()

# The SONAME of a shared library file (libzint.so -> libzint.so.2.12), for the
# code that loads that library by it when first needed (platform/rtl/SystemLibrary.h)
# instead of linking it: the version is that of the library the build found.
function(brevanto_soname variable library)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library}
    OUTPUT_VARIABLE dynamic_section RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0 OR NOT dynamic_section MATCHES "SONAME +([^ \n]+)")
    message(FATAL_ERROR "No SONAME found in ${library}: ${error}")
  endif()
  set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
