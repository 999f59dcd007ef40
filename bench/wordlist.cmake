# wordlist_bench: loading a word file of one million lines, Contains and GetRandomWord on it.
# bench/wordlist_vs_wc.sh prints the load time beside `wc -l` on the same file.
add_executable(wordlist_bench ${CMAKE_CURRENT_LIST_DIR}/wordlist_bench.cpp)
target_link_libraries(wordlist_bench PRIVATE dialwd_core winlite_base_testing winlite_dos_testing benchmark::benchmark winlite_warnings)
