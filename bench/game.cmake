# The game's start: to its first frame and to its shipped words loaded, with its peak
# memory. bench/game_bench.sh runs it and prints the numbers.
add_executable(game_bench ${CMAKE_CURRENT_LIST_DIR}/game_bench.cpp)
target_link_libraries(game_bench PRIVATE winlite_automation_testing benchmark::benchmark winlite_warnings)
target_compile_definitions(game_bench PRIVATE
  DIALWD_BINARY="$<TARGET_FILE:dialwd>"
  DIALWD_HELP_FILE="${CMAKE_BINARY_DIR}/game/dialwd.hlp"
  DIALWD_WORD_FILE="${CMAKE_BINARY_DIR}/game/dialwd.dat")
add_dependencies(game_bench dialwd)
