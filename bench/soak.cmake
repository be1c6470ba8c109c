# Every window opened and closed 500 times with 10,000 routine calls between, against a
# plain Qt window's floor: the heap and resident set at the start and the end.
# Run: build/bench/soak_bench [rounds]; under the asan preset LeakSanitizer checks it too.
add_executable(soak_bench ${CMAKE_CURRENT_LIST_DIR}/soak_bench.cpp)
target_link_libraries(soak_bench PRIVATE vedivir_windows)
