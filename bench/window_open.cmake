# Opening the date and the time routines windows to their first paint, against plain Qt
# windows with the same widgets. Run: build/bench/window_open_bench [opens]
add_executable(window_open_bench ${CMAKE_CURRENT_LIST_DIR}/window_open_bench.cpp)
target_link_libraries(window_open_bench PRIVATE vedivir_windows)
