# Time routines against a plain division-based decomposition, measured in the same run.
add_executable(time_bench ${CMAKE_CURRENT_LIST_DIR}/time_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/ratio_reporter.h)
target_link_libraries(time_bench PRIVATE vok16w benchmark::benchmark)
