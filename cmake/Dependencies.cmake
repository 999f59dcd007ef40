# What the build and the tests take from the system. Each is required: a missing one stops
# the configure step and names the Debian package that provides it (deps/debian-packages.txt
# lists them all, scripts/bootstrap.sh installs them).

macro(winlite_require_package name debian_package)
  find_package(${name} QUIET)
  if(NOT ${name}_FOUND)
    message(FATAL_ERROR "${name} is missing: install the Debian package ${debian_package}")
  endif()
endmacro()

# winlite_require_program(VARIABLE DEBIAN_PACKAGE NAME...): the first of the names found.
function(winlite_require_program variable debian_package)
  find_program(${variable} NAMES ${ARGN})
  if(NOT ${variable})
    list(JOIN ARGN " or " names)
    message(FATAL_ERROR "${names} is missing: install the Debian package ${debian_package}")
  endif()
endfunction()

function(winlite_require_file path debian_package)
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${path} is missing: install the Debian package ${debian_package}")
  endif()
endfunction()

winlite_require_package(GTest libgtest-dev)
winlite_require_package(benchmark libbenchmark-dev)
winlite_require_package(SDL2 libsdl2-dev)
winlite_require_package(X11 libx11-dev)
winlite_require_package(Freetype libfreetype-dev)
winlite_require_package(PNG libpng-dev)

# Screen readers reach the programs through ATK and its bridge to the accessibility bus.
find_package(PkgConfig QUIET)
if(NOT PkgConfig_FOUND)
  message(FATAL_ERROR "pkg-config is missing: install the Debian package pkg-config")
endif()
pkg_check_modules(ATK QUIET IMPORTED_TARGET atk)
if(NOT ATK_FOUND)
  message(FATAL_ERROR "atk is missing: install the Debian package libatk1.0-dev")
endif()
pkg_check_modules(ATK_BRIDGE QUIET IMPORTED_TARGET atk-bridge-2.0)
if(NOT ATK_BRIDGE_FOUND)
  message(FATAL_ERROR "atk-bridge-2.0 is missing: install the Debian package libatk-bridge2.0-dev")
endif()
# The accessibility tests read the programs in a private session: a D-Bus session bus, the
# accessibility bus and its registry, and Debian's Python with its AT-SPI client.
winlite_require_program(WINLITE_DBUS_RUN_SESSION dbus-bin dbus-run-session)
winlite_require_program(WINLITE_DBUS_DAEMON dbus-daemon dbus-daemon)
winlite_require_file(/usr/libexec/at-spi-bus-launcher at-spi2-core)
winlite_require_file(/usr/lib/python3/dist-packages/pyatspi/__init__.py python3-pyatspi)

# The display tests start their own X server and press keys on it, some under a window
# manager whose hints they read back, some on another keyboard layout (setxkbmap, with the
# layouts of xkb-data).
winlite_require_program(WINLITE_XVFB xvfb Xvfb)
winlite_require_program(WINLITE_XDOTOOL xdotool xdotool)
winlite_require_program(WINLITE_OPENBOX openbox openbox)
winlite_require_program(WINLITE_XPROP x11-utils xprop)
winlite_require_program(WINLITE_XWININFO x11-utils xwininfo)
winlite_require_program(WINLITE_WMCTRL wmctrl wmctrl)
winlite_require_program(WINLITE_SETXKBMAP x11-xkb-utils setxkbmap)
winlite_require_file(/usr/share/X11/xkb/symbols/fr xkb-data)
# The fuzz targets build with Clang for libFuzzer (scripts/fuzz.sh), whatever compiler builds the rest.
winlite_require_program(WINLITE_CLANGXX clang clang++ clang++-14)
# Peers the tests check our files against: the SZDD compressor, the desktop entry checker,
# and the desktop's own reader of entries.
winlite_require_program(WINLITE_MSCOMPRESS mscompress mscompress)
winlite_require_program(DESKTOP_FILE_VALIDATE desktop-file-utils desktop-file-validate)
winlite_require_program(GIO_PROGRAM libglib2.0-bin gio)

# The System font that every window draws with, and the scalable face the font tests load.
winlite_require_file(/usr/share/wine/fonts/vgasys.fon fonts-wine)
winlite_require_file(/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf fonts-dejavu-core)
