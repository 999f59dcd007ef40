# The dialwd program: its dialogs and resources (library dialwd_app, which the tests link),
# a thin main, and beside the program its word file dialwd.dat and help file dialwd.hlp.
set(DIALWD_DIR ${CMAKE_CURRENT_LIST_DIR})
set(DIALWD_OUTPUT_DIR ${CMAKE_BINARY_DIR}/game)

# The key faces and the icon come from the generators in tools/ (keyfaces, icons).
if(NOT DEFINED DIALWD_KEYFACE_RESOURCES OR NOT DEFINED DIALWD_ICON_FILE)
  message(STATUS "dialwd: waiting for the key-face and icon generators; the program is not built")
  return()
endif()

add_library(dialwd_app STATIC
  ${DIALWD_DIR}/GameApp.cpp
  ${DIALWD_DIR}/GameDlg.cpp
  ${DIALWD_DIR}/AboutDlg.cpp
  ${DIALWD_DIR}/res/Dialogs.cpp
  ${DIALWD_DIR}/res/Version.cpp)
target_include_directories(dialwd_app PUBLIC ${DIALWD_DIR})
target_link_libraries(dialwd_app PUBLIC dialwd_core winlite_ui winlite_help PRIVATE winlite_warnings)

winlite_embed_resources(dialwd_app kDialwdImages ${DIALWD_KEYFACE_RESOURCES} ICON ${DIALWD_ICON_FILE})
foreach(generator dialwd_keyfaces dialwd_icon)
  if(TARGET ${generator})
    add_dependencies(dialwd_app ${generator})
  endif()
endforeach()

# The help file beside the program.
add_custom_command(
  OUTPUT ${DIALWD_OUTPUT_DIR}/dialwd.hlp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DIALWD_OUTPUT_DIR}
  COMMAND winlite-hlpc ${DIALWD_DIR}/help/dialwd.help ${DIALWD_OUTPUT_DIR}/dialwd.hlp
  DEPENDS winlite-hlpc ${DIALWD_DIR}/help/dialwd.help
  COMMENT "Writing the help file dialwd.hlp"
  VERBATIM)
add_custom_target(dialwd_helpfile DEPENDS ${DIALWD_OUTPUT_DIR}/dialwd.hlp)

add_executable(dialwd ${DIALWD_DIR}/main.cpp)
target_link_libraries(dialwd PRIVATE dialwd_app winlite_warnings)
set_target_properties(dialwd PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${DIALWD_OUTPUT_DIR})
add_dependencies(dialwd dialwd_helpfile)
if(TARGET dialwd_words)
  add_dependencies(dialwd dialwd_words)
endif()

# Tests: the dialog driven in-process, and the real program driven through uictl.
file(GLOB dialwd_app_test_sources CONFIGURE_DEPENDS ${DIALWD_DIR}/tests/*.cpp)
list(FILTER dialwd_app_test_sources EXCLUDE REGEX "/tests/(WordList|Keypad)[^/]*$")
list(FILTER dialwd_app_test_sources EXCLUDE REGEX "/tests/EndToEnd[^/]*$")
if(dialwd_app_test_sources)
  add_executable(game_tests ${dialwd_app_test_sources})
  target_link_libraries(game_tests PRIVATE dialwd_app winlite_base_testing winlite_dos_testing
    GTest::gtest_main winlite_warnings)
  target_compile_definitions(game_tests PRIVATE
    GAME_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output/game"
    DIALWD_HELP_FILE="${DIALWD_OUTPUT_DIR}/dialwd.hlp")
  add_dependencies(game_tests dialwd_helpfile)
  gtest_discover_tests(game_tests TEST_PREFIX "game." DISCOVERY_TIMEOUT 30
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen")
endif()

# The real program through its automation socket: needs the program, its help file, the
# help viewer and uictl.
if(EXISTS ${DIALWD_DIR}/tests/EndToEndTest.cpp AND TARGET uictl)
  add_executable(game_e2e_tests ${DIALWD_DIR}/tests/EndToEndTest.cpp)
  target_link_libraries(game_e2e_tests PRIVATE winlite_dos GTest::gtest_main winlite_warnings)
  target_compile_definitions(game_e2e_tests PRIVATE
    DIALWD_BINARY="$<TARGET_FILE:dialwd>"
    DIALWD_HELP_FILE="${DIALWD_OUTPUT_DIR}/dialwd.hlp"
    WINLITE_UICTL_BINARY="$<TARGET_FILE:uictl>"
    GAME_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output/game")
  add_dependencies(game_e2e_tests dialwd uictl winlite-help)
  gtest_discover_tests(game_e2e_tests TEST_PREFIX "game.e2e." DISCOVERY_TIMEOUT 30
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen" TIMEOUT 120)
endif()
