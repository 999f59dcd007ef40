# SZDD expansion and plain copies beside libmspack's decoder, cat and cp: bench/lz_vs_peers.sh
# times lz_tool and mspack_expand and prints the ratios; lz_bench times the decoder alone.
find_path(MSPACK_INCLUDE_DIR mspack.h)
find_library(MSPACK_LIBRARY mspack)
if(NOT MSPACK_INCLUDE_DIR OR NOT MSPACK_LIBRARY)
  message(FATAL_ERROR "libmspack is missing: install the Debian package libmspack-dev")
endif()

add_executable(lz_tool ${CMAKE_CURRENT_LIST_DIR}/lz_tool.cpp)
target_link_libraries(lz_tool PRIVATE winlite_lz mkdist_core winlite_warnings)

add_executable(mspack_expand ${CMAKE_CURRENT_LIST_DIR}/lz_mspack_expand.c)
target_include_directories(mspack_expand PRIVATE ${MSPACK_INCLUDE_DIR})
target_link_libraries(mspack_expand PRIVATE ${MSPACK_LIBRARY})

add_executable(lz_bench ${CMAKE_CURRENT_LIST_DIR}/lz_bench.cpp)
target_link_libraries(lz_bench PRIVATE winlite_lz mkdist_core benchmark::benchmark winlite_warnings)
