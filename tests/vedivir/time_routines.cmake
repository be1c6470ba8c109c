# The time routines window, opened offscreen with a fixed clock, its placement file in a
# folder of its own.
add_executable(time_routines_test ${CMAKE_CURRENT_LIST_DIR}/time_routines_test.cpp)
target_link_libraries(time_routines_test PRIVATE vedivir_windows Qt6::Test)
add_test(NAME time_routines_test COMMAND time_routines_test)
set_tests_properties(time_routines_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
