# The standard window frame, the placement routines, the main menu and windows called from
# windows (offscreen). Each
# program points XDG_CONFIG_HOME at a folder of its own, so no test sees another's INI.
foreach(name placement frame main_menu calls)
    add_executable(${name}_test ${CMAKE_CURRENT_LIST_DIR}/${name}_test.cpp ${CMAKE_CURRENT_LIST_DIR}/frame_support.h)
    target_link_libraries(${name}_test PRIVATE vedivir_windows Qt6::Test)
    add_test(NAME ${name}_test COMMAND ${name}_test)
    set_tests_properties(${name}_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endforeach()
# Called windows again on a private X server, whose window manager must know their callers.
target_link_libraries(calls_test PRIVATE PkgConfig::XCB)
add_test(NAME calls_x11_owner COMMAND xvfb-run -n 23 -a -s "-screen 0 1280x1024x24"
    $<TARGET_FILE:calls_test> calledWindowStandsOverItsCallerOnX)
set_tests_properties(calls_x11_owner PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb"
    ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::strict_string_checks=0")
# The window system's close of a caller whose called window is open, which Qt drops.
add_test(NAME calls_x11_blocked_close COMMAND xvfb-run -n 24 -a -s "-screen 0 1280x1024x24"
    $<TARGET_FILE:calls_test> closingACallerClosesWhatItCalledFirst)
set_tests_properties(calls_x11_blocked_close PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb"
    ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::strict_string_checks=0")

# What must not compile: a control name the definition lacks, a parent that does not
# exist, a name given twice, a dropped return step, a text field shorter than its picture and
# a text field under a number picture. Case 0 must compile.
get_target_property(checked_includes vedivir_windows INCLUDE_DIRECTORIES)
set(checked_flags -std=c++20 -fsyntax-only -Werror=unused-result)
foreach(dir ${checked_includes} ${CMAKE_SOURCE_DIR}/runtime/gui/include
        ${CMAKE_SOURCE_DIR}/runtime/core/include ${CMAKE_SOURCE_DIR}/vok16w/include
        ${CMAKE_SOURCE_DIR}/resources)
    list(APPEND checked_flags -I${dir})
endforeach()
set(checked_source ${CMAKE_CURRENT_LIST_DIR}/checked_names.cpp)
add_test(NAME checked_names_sound COMMAND ${CMAKE_CXX_COMPILER} ${checked_flags} -DCASE=0 ${checked_source})
# A refusal prints its reason; a case that compiles prints nothing and so fails.
foreach(case_reason "1;no control has this name" "2;a parent must be named before"
        "3;two controls have the same name" "4;nodiscard"
        "5;the field and its control's picture differ"
        "6;the field and its control's picture differ")
    list(GET case_reason 0 case)
    list(GET case_reason 1 reason)
    add_test(NAME checked_names_fault_${case}
             COMMAND ${CMAKE_CXX_COMPILER} ${checked_flags} -DCASE=${case} ${checked_source})
    set_tests_properties(checked_names_fault_${case} PROPERTIES PASS_REGULAR_EXPRESSION "${reason}")
endforeach()
