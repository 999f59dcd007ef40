# `cmake --build build --target package` makes build/winlite_VERSION_ARCH.deb from what
# cmake/Install.cmake installs, under /usr. The version is the top entry of the package's
# changelog (packaging/changelog), so the two never disagree.

file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^winlite \\(([0-9][0-9.]*)-([0-9]+)\\) ")
  message(FATAL_ERROR "packaging/changelog: the first line is not \"winlite (VERSION-REVISION) ...\"")
endif()
set(CPACK_PACKAGE_VERSION ${CMAKE_MATCH_1})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_2})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME winlite)
set(CPACK_PACKAGE_VENDOR "The winlite developers")
set(CPACK_PACKAGE_CONTACT "The winlite developers <maintainers@users.noreply.c-seed-8c1d4082.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' packages come from the programs themselves; what they open at run time by
# name comes on top: the System font that every window draws with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine")
# The face drawn when the System font is missing.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "classic dialog programs: a word game, an installer, a program manager
The winlite programs bring classic dialog software to the Linux desktop.
.
The package holds the installer of the Dialword 2 word game, ready to run
from /usr/share/winlite/dist/dialwd/setup: it asks where to put the game
and adds it to the desktop's menu. It also holds progman, which turns the
program groups that installers create into desktop menu entries; mkdist,
which makes such an installer's distribution folder from a user's own
files; winlite-help, the help viewer; and winlite-uictl, a client that
drives the programs' windows from a shell.")

include(CPack)
