# Date routines against std::chrono's day -> civil conversion, measured in the same run.
add_executable(date_bench ${CMAKE_CURRENT_LIST_DIR}/date_bench.cpp)
target_link_libraries(date_bench PRIVATE vok16w benchmark::benchmark)
