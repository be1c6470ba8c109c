# The order form and the printed order (offscreen).
add_executable(order_report_test ${CMAKE_CURRENT_LIST_DIR}/order_report_test.cpp
                                 ${CMAKE_CURRENT_LIST_DIR}/pdf_words.h)
target_link_libraries(order_report_test PRIVATE vedivir_windows Qt6::Test)
add_test(NAME order_report_test COMMAND order_report_test)
set_tests_properties(order_report_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# The form on a system without a printer: its own INI folder (frame_support.h), its own
# current directory for the PDF file, and a print system that does not answer.
add_executable(order_form_test ${CMAKE_CURRENT_LIST_DIR}/order_form_test.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/frame_support.h
                               ${CMAKE_CURRENT_LIST_DIR}/order_form_support.h
                               ${CMAKE_CURRENT_LIST_DIR}/pdf_words.h)
target_link_libraries(order_form_test PRIVATE vedivir_windows Qt6::Test)
add_test(NAME order_form_test COMMAND order_form_test)
set_tests_properties(order_form_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# The order printed through a CUPS scheduler of its own with a PDF printer (with_cupsd.sh);
# skipped, saying why, only when no scheduler can be started.
add_executable(order_print_test ${CMAKE_CURRENT_LIST_DIR}/order_print_test.cpp
                                ${CMAKE_CURRENT_LIST_DIR}/frame_support.h
                                ${CMAKE_CURRENT_LIST_DIR}/order_form_support.h
                                ${CMAKE_CURRENT_LIST_DIR}/order_page.h
                                ${CMAKE_CURRENT_LIST_DIR}/pdf_words.h)
target_link_libraries(order_print_test PRIVATE vedivir_windows Qt6::Test)
add_test(NAME order_print_test
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/with_cupsd.sh $<TARGET_FILE:order_print_test>)
set_tests_properties(order_print_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                     SKIP_RETURN_CODE 77 TIMEOUT 300)
