# The launcher and the AppStream description as the desktop's own tools read them: any
# error, and any warning, fails the test.
set(desktop_id example.holven.vedivir)
add_test(NAME desktop_file_valid COMMAND desktop-file-validate
    ${PROJECT_SOURCE_DIR}/resources/${desktop_id}.desktop)
# desktop-file-validate says what it finds and still exits 0 for a mere warning.
set_tests_properties(desktop_file_valid PROPERTIES FAIL_REGULAR_EXPRESSION "error:|warning:")
add_test(NAME appstream_metainfo_valid COMMAND appstreamcli validate --no-net --pedantic
    ${PROJECT_SOURCE_DIR}/resources/${desktop_id}.metainfo.xml)
# The man page is dated as the release in debian/changelog, which a new release moves.
add_test(NAME man_page_dated COMMAND sh -c [[
    th=$(sed -n '1s/^\.TH [^ ]* [0-9] "\([^"]*\)".*/\1/p' "$1")
    release=$(date -u -d "$(sed -n 's/^ -- .*>  //p' "$2" | head -n 1)" +%Y-%m-%d)
    [ -n "$th" ] && [ "$th" = "$release" ] ||
        { echo "FAIL: the man page is dated '$th', the release $release" >&2; exit 1; }
    echo "the man page is dated $th, as the release"]]
    sh ${PROJECT_SOURCE_DIR}/resources/vedivir.1 ${PROJECT_SOURCE_DIR}/debian/changelog)
