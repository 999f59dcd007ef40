# Where `cmake --install build --prefix PREFIX` and the Debian package (cmake/Package.cmake,
# with PREFIX /usr) put the files:
#
#   bin/progman, bin/mkdist, bin/winlite-help, bin/winlite-uictl   the programs run by name
#   lib/winlite/setup                       the installer that mkdist copies into a distribution
#   lib/winlite/dist/dialwd/                the game's distribution, whose setup installs the
#                                           game where the user chooses
#   share/winlite/dist/dialwd               a link to it, the path users run setup by
#   share/winlite/services/PROGMAN          progman's activation file
#   share/man/man1/*.1.gz                   a page for each program in bin
#   share/doc/winlite/                      the copyright file and the changelog
#
# Every path inside the tree is relative to the tree itself (mkdist finds ../lib/winlite/setup
# beside itself, the activation file names ../../../bin/progman from its own folder), so an
# installed or unpacked tree works wherever it lies. The game is not on the PATH: its home is
# the folder its installer puts it in, beside its word file, its help file and the viewer.

set(WINLITE_INSTALL_SOURCE ${CMAKE_SOURCE_DIR})
set(WINLITE_INSTALL_STAGE ${CMAKE_BINARY_DIR}/install-files)

install(TARGETS progman mkdist winlite-help RUNTIME DESTINATION bin)
install(TARGETS setup RUNTIME DESTINATION lib/winlite)
# The build keeps the client's short name for its tests; installed beside other programs, its
# name says whose it is.
install(PROGRAMS $<TARGET_FILE:uictl> DESTINATION bin RENAME winlite-uictl)
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/winlite-uictl\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")

# The distribution as the build made it: the compressed files keep their modes, as the
# installer gives each installed file the mode of its compressed one. It holds programs for
# this machine, so it lies under lib; share/winlite/dist/dialwd leads to it, and the setup
# run through that link still finds its SETUP.INI, as it looks beside its resolved self.
install(DIRECTORY ${CMAKE_BINARY_DIR}/dist/dialwd/ DESTINATION lib/winlite/dist/dialwd USE_SOURCE_PERMISSIONS)
install(CODE "
  set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" \"\${root}/lib/winlite/dist/dialwd/setup\" COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(MAKE_DIRECTORY \"\${root}/share/winlite/dist\")
  file(CREATE_LINK ../../../lib/winlite/dist/dialwd \"\${root}/share/winlite/dist/dialwd\" SYMBOLIC)
  message(STATUS \"Installing: \${root}/share/winlite/dist/dialwd -> ../../../lib/winlite/dist/dialwd\")")

file(WRITE ${WINLITE_INSTALL_STAGE}/PROGMAN
  "# Started when a client finds nobody serving PROGMAN.\nExec=../../../bin/progman\n")
install(FILES ${WINLITE_INSTALL_STAGE}/PROGMAN DESTINATION share/winlite/services)

# Man pages and the changelog go compressed, without a time stamp, so that a package made
# twice from the same sources is the same.
set(WINLITE_MAN_PAGES progman.1 mkdist.1 winlite-help.1 winlite-uictl.1)
set(compressed_docs)
foreach(page IN LISTS WINLITE_MAN_PAGES)
  set(source ${WINLITE_INSTALL_SOURCE}/man/${page})
  set(output ${WINLITE_INSTALL_STAGE}/${page}.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" gzip ${source} ${output}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND compressed_docs ${output})
  install(FILES ${output} DESTINATION share/man/man1)
endforeach()
set(changelog ${WINLITE_INSTALL_STAGE}/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" gzip ${WINLITE_INSTALL_SOURCE}/packaging/changelog ${changelog}
  DEPENDS ${WINLITE_INSTALL_SOURCE}/packaging/changelog
  VERBATIM)
add_custom_target(winlite_install_docs ALL DEPENDS ${compressed_docs} ${changelog})
install(FILES ${WINLITE_INSTALL_SOURCE}/packaging/copyright ${changelog} DESTINATION share/doc/winlite)

include(cmake/Package.cmake)
