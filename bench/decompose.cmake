find_package(hwy REQUIRED)
# The batch decomposition against integer loops and the bytes it writes, each floor compiled
# with -O3 for the machine it runs on and for AVX2.
add_library(decompose_floor_native OBJECT ${CMAKE_CURRENT_LIST_DIR}/decompose_floors.cpp)
target_compile_options(decompose_floor_native PRIVATE -O3 -march=native)
target_compile_definitions(decompose_floor_native PRIVATE FLOOR_SUFFIX=Native)
add_library(decompose_floor_avx2 OBJECT ${CMAKE_CURRENT_LIST_DIR}/decompose_floors.cpp)
target_compile_options(decompose_floor_avx2 PRIVATE -O3 -march=x86-64-v3)
target_compile_definitions(decompose_floor_avx2 PRIVATE FLOOR_SUFFIX=Avx2)
add_executable(decompose_bench ${CMAKE_CURRENT_LIST_DIR}/decompose_bench.cpp
    $<TARGET_OBJECTS:decompose_floor_native> $<TARGET_OBJECTS:decompose_floor_avx2>)
target_link_libraries(decompose_bench PRIVATE vok16w benchmark::benchmark hwy::hwy)
