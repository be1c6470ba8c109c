# `cpack -G DEB` (from the build folder): one Debian package with the program, its launcher
# and icons, and the toolbox's static libraries, headers and package config. The toolbox
# is static, so a separate development package would hold all of it; one package is
# simpler to install and remove. dpkg-shlibdeps finds the libraries the program links (the
# X11 platform plugin comes with libqt6gui6); the font that stands in for the windows' font
# is needed at run time without being linked.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vedivir)
set(CPACK_PACKAGE_VENDOR "Holven Software Company")
set(CPACK_PACKAGE_CONTACT "Holven Software Company <info@holven.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "VOK toolbox for C++ and its demonstration program")
set(CPACK_PACKAGE_DESCRIPTION
    "The VOK toolbox: date, time and string routines for C++ programs, with a CMake package\n(find_package(vok16w)). VEDIVIR, its demonstration program, shows every routine in a\nwindow of its own.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libicu-dev")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://www.holven.example")
include(CPack)
