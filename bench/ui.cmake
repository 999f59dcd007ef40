# The windowing layer's benchmarks: a full repaint of the demo dialog, and the demo's time
# from process start to its first frame. bench/ui_bench.sh runs them and prints the numbers.
if(TARGET winlite_demo AND TARGET winlite_demo_dialogs)
  add_executable(ui_bench ${CMAKE_CURRENT_LIST_DIR}/ui_bench.cpp)
  target_link_libraries(ui_bench PRIVATE winlite_demo_dialogs winlite_automation benchmark::benchmark winlite_warnings)
  target_compile_definitions(ui_bench PRIVATE WINLITE_DEMO_PATH="$<TARGET_FILE:winlite_demo>")
  add_dependencies(ui_bench winlite_demo)
endif()
