# Word capitalisation over long runs of blanks, against one plain pass over the same text.
add_executable(caps_str_bench ${CMAKE_CURRENT_LIST_DIR}/caps_str_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ratio_reporter.h)
target_link_libraries(caps_str_bench PRIVATE vok16w benchmark::benchmark)
