# The string windows and the error log window (offscreen), each program with a private
# XDG_CONFIG_HOME (support::ConfigHome).
foreach(name string_windows error_save)
    add_executable(${name}_test ${CMAKE_CURRENT_LIST_DIR}/${name}_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/frame_support.h ${CMAKE_CURRENT_LIST_DIR}/control_table.h)
    target_link_libraries(${name}_test PRIVATE vedivir_windows Qt6::Test)
    add_test(NAME ${name}_test COMMAND ${name}_test)
    set_tests_properties(${name}_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endforeach()
