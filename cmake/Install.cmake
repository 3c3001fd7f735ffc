# `cmake --install <build> --prefix <prefix>` installs the program folder as
# <prefix>/lib/brevanto (the four programs and the data files beside them, which
# they find through their own path) and links the programs into <prefix>/bin. The
# installed folder is only read: what each user changes goes to the user's own
# folders.
set(BREVANTO_INSTALL_PROGRAM_DIR lib/brevanto)
install(DIRECTORY ${BREVANTO_PROGRAM_DIR}/ DESTINATION ${BREVANTO_INSTALL_PROGRAM_DIR} USE_SOURCE_PERMISSIONS)
foreach(program brevanto Ombrix32 qlafont ORVESSA3)
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(CREATE_LINK ../${BREVANTO_INSTALL_PROGRAM_DIR}/${program} \"\${bin}/${program}\" SYMBOLIC)
    message(STATUS \"Linking: \${bin}/${program}\")")
endforeach()
