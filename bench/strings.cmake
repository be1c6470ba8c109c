# Word capitalisation over long runs of blanks, against one plain pass over the same text.
add_executable(caps_str_bench ${CMAKE_CURRENT_LIST_DIR}/caps_str_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ratio_reporter.h)
target_link_libraries(caps_str_bench PRIVATE vok16w benchmark::benchmark)

# Word capitalisation and name parsing on ASCII against the routines as they were, and on
# other scripts against ASCII.
add_executable(scripts_bench ${CMAKE_CURRENT_LIST_DIR}/scripts_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ratio_reporter.h)
target_link_libraries(scripts_bench PRIVATE vok16w benchmark::benchmark)
