# The date routines window's redisplay after one spin, against a plain Qt window's floor.
add_executable(date_window_bench ${CMAKE_CURRENT_LIST_DIR}/date_window_bench.cpp)
target_link_libraries(date_window_bench PRIVATE vedivir_windows)
