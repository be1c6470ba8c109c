# The standard window frame, the placement routines and the main menu (offscreen). Each
# program points XDG_CONFIG_HOME at a folder of its own, so no test sees another's INI.
foreach(name placement frame main_menu)
    add_executable(${name}_test ${CMAKE_CURRENT_LIST_DIR}/${name}_test.cpp ${CMAKE_CURRENT_LIST_DIR}/frame_support.h)
    target_link_libraries(${name}_test PRIVATE vedivir_windows Qt6::Test)
    add_test(NAME ${name}_test COMMAND ${name}_test)
    set_tests_properties(${name}_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endforeach()
