# The dialwd program: its dialogs and resources (library dialwd_app, which the tests link),
# a thin main, and beside the program its word file dialwd.dat and help file dialwd.hlp.
set(DIALWD_DIR ${CMAKE_CURRENT_LIST_DIR})
set(DIALWD_OUTPUT_DIR ${CMAKE_BINARY_DIR}/game)

add_library(dialwd_app STATIC
  ${DIALWD_DIR}/GameApp.cpp
  ${DIALWD_DIR}/GameDlg.cpp
  ${DIALWD_DIR}/AboutDlg.cpp
  ${DIALWD_DIR}/res/Dialogs.cpp
  ${DIALWD_DIR}/res/Version.cpp)
target_include_directories(dialwd_app PUBLIC ${DIALWD_DIR})
target_link_libraries(dialwd_app PUBLIC dialwd_core winlite_ui winlite_help PRIVATE winlite_warnings)

# The key faces (keyfaces/) and the icon (tools/icons) are drawn at build time.
winlite_embed_resources(dialwd_app kDialwdImages ${DIALWD_KEYFACE_RESOURCES} ICON ${DIALWD_ICON_FILE})
add_dependencies(dialwd_app dialwd_keyfaces dialwd_icon)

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
target_link_libraries(dialwd PRIVATE dialwd_app winlite_window_automation winlite_accessibility winlite_warnings)
set_target_properties(dialwd PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${DIALWD_OUTPUT_DIR})
add_dependencies(dialwd dialwd_helpfile dialwd_words)
