# The launcher and the AppStream description as the desktop's own tools read them: any
# error, and any warning, fails the test.
set(desktop_id example.holven.vedivir)
add_test(NAME desktop_file_valid COMMAND desktop-file-validate
    ${PROJECT_SOURCE_DIR}/resources/${desktop_id}.desktop)
# desktop-file-validate says what it finds and still exits 0 for a mere warning.
set_tests_properties(desktop_file_valid PROPERTIES FAIL_REGULAR_EXPRESSION "error:|warning:")
add_test(NAME appstream_metainfo_valid COMMAND appstreamcli validate --no-net --pedantic
    ${PROJECT_SOURCE_DIR}/resources/${desktop_id}.metainfo.xml)
