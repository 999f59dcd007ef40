# The DDE layer's benchmarks: execute round trips, each in a conversation of its own, and
# how often a program with a window wakes while a transaction waits. bench/dde_bench.sh
# runs them.
add_executable(dde_bench ${CMAKE_CURRENT_LIST_DIR}/dde_bench.cpp)
target_link_libraries(dde_bench PRIVATE winlite_dde winlite_dde_testing winlite_demo_dialogs
  winlite_window_automation benchmark::benchmark winlite_warnings)
