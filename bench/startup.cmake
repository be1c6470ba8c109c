# Start-up of the program to the main menu's first paint, against a plain Qt window with the
# same content and, for reference, an empty Qt window.
# Run: build/bench/startup_bench [runs]; under a real X server with QT_QPA_PLATFORM=xcb and
# DISPLAY set.
add_executable(startup_empty_window ${CMAKE_CURRENT_LIST_DIR}/startup_empty_window.cpp)
target_include_directories(startup_empty_window PRIVATE ${PROJECT_SOURCE_DIR}/runtime/gui/include)
target_link_libraries(startup_empty_window PRIVATE Qt6::Widgets)

add_executable(startup_plain_menu ${CMAKE_CURRENT_LIST_DIR}/startup_plain_menu.cpp)
target_link_libraries(startup_plain_menu PRIVATE vedivir_definitions Qt6::Widgets)

add_executable(startup_bench ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
target_compile_definitions(startup_bench PRIVATE
    VEDIVIR_PATH="$<TARGET_FILE:vedivir>"
    EMPTY_WINDOW_PATH="$<TARGET_FILE:startup_empty_window>"
    PLAIN_MENU_PATH="$<TARGET_FILE:startup_plain_menu>")
add_dependencies(startup_bench vedivir startup_empty_window startup_plain_menu)
