# dialwd_core: the word list, the keypad and the game's string table, without any window.
add_library(dialwd_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/WordList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Keypad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/res/GameStrings.cpp)
# "WordList.h", "Keypad.h", "res/GameStrings.h".
target_include_directories(dialwd_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(dialwd_core PUBLIC winlite_base winlite_dos PRIVATE winlite_warnings)
