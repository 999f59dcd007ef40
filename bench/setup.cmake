# The installer's start: from process start to its first frame on the offscreen display,
# beside a bare SDL window's. bench/setup_bench.sh runs it and prints the numbers.
add_executable(setup_bench ${CMAKE_CURRENT_LIST_DIR}/setup_bench.cpp)
target_link_libraries(setup_bench PRIVATE winlite_automation_testing benchmark::benchmark winlite_warnings)
target_compile_definitions(setup_bench PRIVATE
  SETUP_BINARY="$<TARGET_FILE:setup>"
  WINLITE_BARE_WINDOW_PATH="$<TARGET_FILE:ui_bare_window>")
add_dependencies(setup_bench setup ui_bare_window)

# The longest time the window leaves a request unanswered while one 768 MiB file expands.
# bench/setup_long_file.sh runs it.
add_executable(setup_long_file_bench ${CMAKE_CURRENT_LIST_DIR}/setup_long_file_bench.cpp)
target_link_libraries(setup_long_file_bench PRIVATE winlite_automation_testing winlite_warnings)
target_compile_definitions(setup_long_file_bench PRIVATE SETUP_BINARY="$<TARGET_FILE:setup>")
add_dependencies(setup_long_file_bench setup)
