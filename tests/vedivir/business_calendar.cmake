# The business calendar window, opened offscreen with a fixed clock, its placement file in a
# folder of its own.
add_executable(business_calendar_test ${CMAKE_CURRENT_LIST_DIR}/business_calendar_test.cpp)
target_link_libraries(business_calendar_test PRIVATE vedivir_windows Qt6::Test)
add_test(NAME business_calendar_test COMMAND business_calendar_test)
set_tests_properties(business_calendar_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Europe/Berlin")
