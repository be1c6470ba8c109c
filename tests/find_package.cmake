# Installs the build tree into a scratch prefix, then configures, builds and runs a small
# project that finds the toolbox with find_package(vok16w) and links vok16w::vok16w.
# Needs the whole tree built (the install rules take every installed target).
if(VEDIVIR_INSTALL)
    add_test(NAME vok16w_find_package
        COMMAND ${CMAKE_COMMAND}
            -DBUILD_DIR=${PROJECT_BINARY_DIR}
            -DCONFIG=$<CONFIG>
            -DSOURCE_DIR=${CMAKE_CURRENT_LIST_DIR}/find_package
            -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/find_package
            -DGENERATOR=${CMAKE_GENERATOR}
            -DCXX_COMPILER=${CMAKE_CXX_COMPILER}
            -P ${CMAKE_CURRENT_LIST_DIR}/find_package/run.cmake)
    set_tests_properties(vok16w_find_package PROPERTIES TIMEOUT 300)
endif()
