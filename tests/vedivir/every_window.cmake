# Every window of the program, walked from its definition (offscreen): bad input in every
# field, and the section each one saves.
add_executable(bad_input_test ${CMAKE_CURRENT_LIST_DIR}/bad_input_test.cpp ${CMAKE_CURRENT_LIST_DIR}/frame_support.h)
target_link_libraries(bad_input_test PRIVATE vedivir_windows Qt6::Test)
add_test(NAME bad_input_test COMMAND bad_input_test)
set_tests_properties(bad_input_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# Tests over every window of the program's list (VEDIVIR/windows/list.h), offscreen:
# accessible names, keyboard use, and the layout at scale 1 and 2. A window added to the
# list is covered with no change here.
foreach(name window_access window_keyboard)
    add_executable(${name}_test ${CMAKE_CURRENT_LIST_DIR}/${name}_test.cpp
                   ${CMAKE_CURRENT_LIST_DIR}/every_window.h ${CMAKE_CURRENT_LIST_DIR}/frame_support.h)
    target_link_libraries(${name}_test PRIVATE vedivir_windows Qt6::Test)
    add_test(NAME ${name}_test COMMAND ${name}_test)
    set_tests_properties(${name}_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endforeach()

add_executable(window_layout_test ${CMAKE_CURRENT_LIST_DIR}/window_layout_test.cpp
               ${CMAKE_CURRENT_LIST_DIR}/every_window.h ${CMAKE_CURRENT_LIST_DIR}/frame_support.h)
target_link_libraries(window_layout_test PRIVATE vedivir_windows Qt6::Test)
# Qt scales a window on a 144-dpi screen by 1.5, as QT_FONT_DPI=144 shows offscreen.
foreach(case "1;QT_SCALE_FACTOR=1" "2;QT_SCALE_FACTOR=2" "dpi144;QT_FONT_DPI=144")
    list(POP_FRONT case label)
    add_test(NAME window_layout_test_${label} COMMAND window_layout_test)
    set_tests_properties(window_layout_test_${label} PROPERTIES
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${case}")
endforeach()
