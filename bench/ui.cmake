# The windowing layer's benchmarks: a full repaint of the demo dialog, and the demo's time
# from process start to its first frame beside a bare SDL window's. bench/ui_bench.sh runs
# them and prints the numbers.
add_executable(ui_bench ${CMAKE_CURRENT_LIST_DIR}/ui_bench.cpp)
target_link_libraries(ui_bench PRIVATE winlite_demo_dialogs winlite_ui_testing winlite_automation_testing benchmark::benchmark winlite_warnings)
target_compile_definitions(ui_bench PRIVATE WINLITE_DEMO_PATH="$<TARGET_FILE:winlite_demo>")
add_executable(ui_bare_window ${CMAKE_CURRENT_LIST_DIR}/ui_bare_window.cpp)
target_link_libraries(ui_bare_window PRIVATE SDL2::SDL2 winlite_warnings)
target_compile_definitions(ui_bench PRIVATE WINLITE_BARE_WINDOW_PATH="$<TARGET_FILE:ui_bare_window>")
add_dependencies(ui_bench winlite_demo ui_bare_window)
