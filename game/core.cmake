# dialwd_core: the word list, the keypad and the game's string table, without any window.
add_library(dialwd_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/WordList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Keypad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/res/GameStrings.cpp)
# "WordList.h", "Keypad.h", "res/GameStrings.h" (also as "game/...").
target_include_directories(dialwd_core PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_SOURCE_DIR})
target_link_libraries(dialwd_core PUBLIC winlite_base winlite_dos PRIVATE winlite_warnings)

file(GLOB dialwd_core_test_sources CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/tests/WordList*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/Keypad*.cpp)
# The test of the shipped word file needs the file that tools/mkwords makes.
if(NOT TARGET dialwd_words)
  list(FILTER dialwd_core_test_sources EXCLUDE REGEX "WordListShippedFile")
endif()
if(dialwd_core_test_sources)
  add_executable(wordlist_tests ${dialwd_core_test_sources})
  target_link_libraries(wordlist_tests PRIVATE dialwd_core winlite_base_testing winlite_dos_testing GTest::gtest_main winlite_warnings)
  if(TARGET dialwd_words)
    add_dependencies(wordlist_tests dialwd_words)
    target_compile_definitions(wordlist_tests PRIVATE DIALWD_WORD_FILE="${DIALWD_WORD_FILE}")
  endif()
  gtest_discover_tests(wordlist_tests TEST_PREFIX "wordlist_tests.")
endif()

# With Clang, the loader's fuzz target also builds for libFuzzer: wordlist_fuzz [corpus folder].
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_executable(wordlist_fuzz ${CMAKE_CURRENT_LIST_DIR}/tests/WordListFuzzTarget.cpp)
  target_compile_options(wordlist_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(wordlist_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(wordlist_fuzz PRIVATE dialwd_core winlite_base_testing winlite_dos_testing)
endif()
