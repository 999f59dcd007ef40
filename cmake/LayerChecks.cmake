# Tests that the build keeps the layers of platform/README.md: a library's source that includes
# a header of a library it does not link fails to build.
#
#   winlite_check_layer(TARGET SEES header... MISSES header...)
#
# The test layers.TARGET compiles one file per header, with the include directories that
# TARGET's own sources get: each header SEES must build (so the directories are right), each
# header MISSES must fail because the compiler cannot find it (CheckLayer.cmake).

function(winlite_check_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 CHECK "" "" "SEES;MISSES")
  set(settings ${CMAKE_BINARY_DIR}/layers/${target}.cmake)
  file(GENERATE OUTPUT ${settings} CONTENT
"set(COMPILER \"${CMAKE_CXX_COMPILER}\")
set(INCLUDES \"$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>\")
set(SEES \"${CHECK_SEES}\")
set(MISSES \"${CHECK_MISSES}\")
set(PLATFORM \"${PROJECT_SOURCE_DIR}/platform\")
set(WORK \"${CMAKE_BINARY_DIR}/layers/${target}\")
")
  add_test(NAME layers.${target}
    COMMAND ${CMAKE_COMMAND} -DSETTINGS=${settings} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayer.cmake)
  set_tests_properties(layers.${target} PROPERTIES TIMEOUT 30)
endfunction()

# base stands at the bottom: it sees no other folder.
winlite_check_layer(winlite_base SEES base/CString.h
  MISSES dos/File.h lz/LzExpand.h dde/Ddeml.h paint/Canvas.h ui/windows/Wnd.h automation/Protocol.h
         help/HelpFile.h progman/Commands.h)
# The libraries that know no window.
winlite_check_layer(winlite_dos SEES dos/File.h base/CString.h
  MISSES lz/LzExpand.h dde/Ddeml.h paint/Canvas.h ui/windows/Wnd.h automation/Protocol.h)
winlite_check_layer(winlite_lz SEES lz/LzExpand.h dos/File.h base/CString.h
  MISSES dde/Ddeml.h paint/Canvas.h ui/windows/Wnd.h automation/Protocol.h progman/Commands.h)
winlite_check_layer(winlite_dde SEES dde/Ddeml.h base/CString.h
  MISSES ui/windows/Wnd.h automation/Protocol.h progman/Commands.h)
winlite_check_layer(winlite_paint SEES paint/Canvas.h MISSES ui/windows/Wnd.h automation/Protocol.h)
winlite_check_layer(winlite_progman_core SEES progman/Commands.h paint/Canvas.h
  MISSES ui/windows/Wnd.h automation/Protocol.h)
winlite_check_layer(winlite_automation SEES automation/Protocol.h MISSES ui/windows/Wnd.h)
winlite_check_layer(winlite_help_core SEES help/HelpFile.h MISSES ui/windows/Wnd.h)
# ui names none of the libraries above it.
winlite_check_layer(winlite_ui_archive SEES ui/windows/Wnd.h MISSES automation/Protocol.h help/HelpFile.h)
