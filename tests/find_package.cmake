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
            "-DCXX_FLAGS=${CMAKE_CXX_FLAGS}"
            -DREADME=${PROJECT_SOURCE_DIR}/README.md
            -P ${CMAKE_CURRENT_LIST_DIR}/find_package/run.cmake)
    set_tests_properties(vok16w_find_package PROPERTIES TIMEOUT 300)
endif()

# The Debian package installed into a scratch root, started, consumed and purged. Needs
# dpkg and cpack's DEB generator, so only where dpkg is.
find_program(DPKG dpkg)
if(VEDIVIR_INSTALL AND VEDIVIR_BUILD_GUI AND DPKG)
    add_test(NAME vedivir_deb
        COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/package/deb_check.sh ${PROJECT_BINARY_DIR}
                ${CMAKE_CURRENT_LIST_DIR}/find_package ${CMAKE_CXX_COMPILER})
    set_tests_properties(vedivir_deb PROPERTIES TIMEOUT 300)
endif()
