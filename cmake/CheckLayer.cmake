# Run by the tests layers.* (LayerChecks.cmake): cmake -DSETTINGS=file -P CheckLayer.cmake.
# Compiles a one-line file for each header with the library's include directories; a header
# it SEES must build, a header it MISSES must fail for want of exactly that header.
include(${SETTINGS})
file(MAKE_DIRECTORY ${WORK})
set(flags "")
foreach(dir IN LISTS INCLUDES)
  list(APPEND flags -I${dir})
endforeach()

# compile(HEADER RESULT OUTPUT): whether a file including HEADER builds, and what was said.
function(compile header result output)
  string(MAKE_C_IDENTIFIER ${header} name)
  set(probe ${WORK}/${name}.cpp)
  file(WRITE ${probe} "#include \"${header}\"\n")
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flags} ${probe}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

set(faults "")
foreach(header IN LISTS SEES)
  compile(${header} code out)
  if(NOT code EQUAL 0)
    string(APPEND faults "\"${header}\" should build and does not:\n${out}\n")
  endif()
endforeach()
foreach(header IN LISTS MISSES)
  # A header that no longer exists would be missed for the wrong reason.
  if(NOT EXISTS ${PLATFORM}/${header})
    string(APPEND faults "platform/${header} does not exist: name another header of its folder\n")
    continue()
  endif()
  compile(${header} code out)
  string(REGEX MATCH "${header}[:']* (No such file|file not found)" not_found "${out}")
  if(code EQUAL 0)
    string(APPEND faults "\"${header}\" builds: the library sees a folder it must not\n")
  elseif(NOT not_found)
    string(APPEND faults "\"${header}\" fails, but not for want of the header:\n${out}\n")
  else()
    message(STATUS "\"${header}\" is not found, as it must not be")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "${faults}")
endif()
