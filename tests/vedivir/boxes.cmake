# The toolbox's message, warning and about boxes (offscreen).
add_executable(boxes_test ${CMAKE_CURRENT_LIST_DIR}/boxes_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_support.h ${CMAKE_CURRENT_LIST_DIR}/frame_support.h)
target_link_libraries(boxes_test PRIVATE vedivir_windows Qt6::Test)
add_test(NAME boxes_test COMMAND boxes_test)
set_tests_properties(boxes_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
target_link_libraries(boxes_test PRIVATE PkgConfig::XCB)
# The titles again on a private X server, where the window manager reads them.
add_test(NAME boxes_x11_titles COMMAND xvfb-run -n 21 -a -s "-screen 0 1280x1024x24"
    $<TARGET_FILE:boxes_test> titles)
# libxkbcommon-x11, which Qt's X11 platform uses, duplicates names with strndup from buffers
# that end without a NUL: the sanitizer's strict string checks take that for an overflow.
set_tests_properties(boxes_x11_titles PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb"
    ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::strict_string_checks=0")

# The message window, its help window and the splash windows (offscreen).
foreach(name message_windows splash)
    add_executable(${name}_test ${CMAKE_CURRENT_LIST_DIR}/${name}_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/window_support.h ${CMAKE_CURRENT_LIST_DIR}/frame_support.h)
    target_link_libraries(${name}_test PRIVATE vedivir_windows Qt6::Test)
    add_test(NAME ${name}_test COMMAND ${name}_test)
    set_tests_properties(${name}_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endforeach()

# Opens each box alone and saves a picture of it; run by hand under X.
add_executable(boxes_shots ${CMAKE_CURRENT_LIST_DIR}/boxes_shots.cpp)
target_link_libraries(boxes_shots PRIVATE vedivir_windows Qt6::Test)
