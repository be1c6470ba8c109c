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

# The installed headers, each alone, in C++20 and in C++17.
if(VEDIVIR_INSTALL)
    add_test(NAME vok16w_headers
        COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/package/headers_check.sh ${PROJECT_BINARY_DIR}
                ${CMAKE_CXX_COMPILER})
endif()

# The Debian packages built from the sources by dpkg-buildpackage, checked by lintian,
# installed into a scratch root, started, consumed and purged. Needs dpkg-buildpackage and
# lintian, so only where they are. It builds the tree once more, so it gets a long timeout
# and the cores of that build.
find_program(DPKG_BUILDPACKAGE dpkg-buildpackage)
find_program(LINTIAN lintian)
if(VEDIVIR_INSTALL AND VEDIVIR_BUILD_GUI AND DPKG_BUILDPACKAGE AND LINTIAN)
    add_test(NAME vedivir_debian_packages
        COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/package/debian_check.sh ${PROJECT_SOURCE_DIR}
                ${CMAKE_CXX_COMPILER})
    set_tests_properties(vedivir_debian_packages PROPERTIES TIMEOUT 1800 PROCESSORS 4
                         ENVIRONMENT VEDIVIR_DEB_JOBS=4)
endif()

# The API reference: Doxygen over the installed headers, which fails on any warning (an
# undocumented declaration among them).
find_package(Doxygen)
if(VEDIVIR_INSTALL AND DOXYGEN_FOUND)
    add_test(NAME vok16w_api_reference
        COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target docs)
endif()
