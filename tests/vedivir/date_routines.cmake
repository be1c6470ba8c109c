# The date routines window, opened offscreen with a fixed clock.
add_executable(date_routines_test ${CMAKE_CURRENT_LIST_DIR}/date_routines_test.cpp)
target_link_libraries(date_routines_test PRIVATE vedivir_windows Qt6::Test)
add_test(NAME date_routines_test COMMAND date_routines_test)
set_tests_properties(date_routines_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
