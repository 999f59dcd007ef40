# The installer's group stage against a real progman, as setup drives it, with groups of 500
# and 1,000 items. bench/group_stage_bench.sh runs it and prints the numbers.
add_executable(group_stage_bench ${CMAKE_CURRENT_LIST_DIR}/group_stage_bench.cpp)
target_link_libraries(group_stage_bench PRIVATE winlite_dde winlite_dde_testing winlite_warnings)
add_dependencies(group_stage_bench progman setup)
