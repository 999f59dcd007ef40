# The installer's copy stage on 2,000 and 4,000 small files, beside cp -r of the same files.
# bench/setup_many_files.sh runs it and prints the numbers.
add_executable(setup_many_files ${CMAKE_CURRENT_LIST_DIR}/setup_many_files.cpp)
target_link_libraries(setup_many_files PRIVATE winlite_automation_testing winlite_dde_testing winlite_warnings)
target_compile_definitions(setup_many_files PRIVATE SETUP_BINARY="$<TARGET_FILE:setup>")
add_dependencies(setup_many_files setup)
