# Fuzz targets. A build configured with Clang and -DWINLITE_FUZZ=ON (scripts/fuzz.sh makes one
# in build-fuzz/) compiles all code with libFuzzer's coverage, AddressSanitizer and
# UndefinedBehaviorSanitizer, and winlite_fuzz_target() makes a libFuzzer program of a target's
# source, which sees the headers of the LIBRARIES it links and of the INCLUDES folders. Other
# builds make no fuzz program: the same source is linked into the area's normal tests, which
# replay its seed corpus.
#
#   winlite_fuzz_target(NAME SOURCES a.cpp... [LIBRARIES lib...] [INCLUDES dir...]
#                       CORPUS folder [MAX_LEN bytes])
#
# The build folder's fuzz-targets.txt lists every target, one a line: the program, its seed
# corpus and its longest input; the target fuzz_targets builds them all.

option(WINLITE_FUZZ "Build the fuzz targets for libFuzzer (needs Clang)" OFF)

if(WINLITE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "WINLITE_FUZZ needs Clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
  add_custom_target(fuzz_targets)
endif()

function(winlite_fuzz_target name)
  cmake_parse_arguments(PARSE_ARGV 1 FUZZ "" "CORPUS;MAX_LEN" "SOURCES;LIBRARIES;INCLUDES")
  if(NOT FUZZ_CORPUS OR NOT IS_DIRECTORY ${FUZZ_CORPUS})
    message(FATAL_ERROR "winlite_fuzz_target(${name}): CORPUS must name the seed corpus folder")
  endif()
  if(NOT WINLITE_FUZZ)
    return()
  endif()
  if(NOT FUZZ_MAX_LEN)
    set(FUZZ_MAX_LEN 4096)
  endif()
  add_executable(${name} ${FUZZ_SOURCES})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${FUZZ_LIBRARIES})
  target_include_directories(${name} PRIVATE ${FUZZ_INCLUDES})
  add_dependencies(fuzz_targets ${name})
  set_property(GLOBAL APPEND PROPERTY WINLITE_FUZZ_MANIFEST "$<TARGET_FILE:${name}> ${FUZZ_CORPUS} ${FUZZ_MAX_LEN}")
endfunction()

function(winlite_write_fuzz_manifest)
  get_property(lines GLOBAL PROPERTY WINLITE_FUZZ_MANIFEST)
  list(JOIN lines "\n" text)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz-targets.txt CONTENT "${text}\n")
endfunction()

if(WINLITE_FUZZ)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL winlite_write_fuzz_manifest)
endif()
