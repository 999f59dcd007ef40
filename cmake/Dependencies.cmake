# What the build and the tests take from the system. Each is required: a missing one stops
# the configure step and names the Debian package that provides it (deps/debian-packages.txt
# lists them all, scripts/bootstrap.sh installs them).

macro(winlite_require_package name debian_package)
  find_package(${name} QUIET)
  if(NOT ${name}_FOUND)
    message(FATAL_ERROR "${name} is missing: install the Debian package ${debian_package}")
  endif()
endmacro()

function(winlite_require_program variable program debian_package)
  find_program(${variable} ${program})
  if(NOT ${variable})
    message(FATAL_ERROR "${program} is missing: install the Debian package ${debian_package}")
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

# The display tests start their own X server and press keys on it.
winlite_require_program(WINLITE_XVFB Xvfb xvfb)
winlite_require_program(WINLITE_XDOTOOL xdotool xdotool)

# The System font that every window draws with, and the scalable face the font tests load.
winlite_require_file(/usr/share/wine/fonts/vgasys.fon fonts-wine)
winlite_require_file(/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf fonts-dejavu-core)
