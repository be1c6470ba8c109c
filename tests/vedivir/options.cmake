# --help and --version answer with no display at all: without one, making the application
# would end the program before it printed anything.
foreach(case "help;Usage: vedivir \\[--help \\| --version\\]" "version;^vedivir [0-9]+\\.[0-9]+\n$")
    list(GET case 0 option)
    list(GET case 1 expected)
    add_test(NAME vedivir_${option} COMMAND vedivir --${option})
    set_tests_properties(vedivir_${option} PROPERTIES
        ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=unset:;DISPLAY=unset:;WAYLAND_DISPLAY=unset:"
        PASS_REGULAR_EXPRESSION "${expected}")
endforeach()

# What it does not take, and no display to open windows on, are said plainly before Qt
# starts; neither aborts. Each case: name, exit code, what it must print, environment,
# arguments. Display :987 has no server.
set(no_x "QT_QPA_PLATFORM=unset:;WAYLAND_DISPLAY=unset:")
foreach(case
        "bogus|2|unknown option: --bogus.*Usage: vedivir|${no_x};DISPLAY=set::987|--bogus"
        "bogus_after_qt_option|2|unknown option: -x|${no_x};DISPLAY=unset:|-style;fusion;-x"
        "value_missing|2|-platform needs a value|${no_x};DISPLAY=unset:|-platform"
        "no_display|1|no display: DISPLAY is not set|${no_x};DISPLAY=unset:|"
        "unreachable_display|1|no display: cannot open the X display :987|${no_x};DISPLAY=set::987|"
        "xcb_without_display|1|no display: DISPLAY is not set|WAYLAND_DISPLAY=unset:;DISPLAY=unset:|-platform;xcb")
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 code)
    list(GET fields 2 expected)
    string(REGEX REPLACE "^[^|]*\\|[^|]*\\|[^|]*\\|([^|]*)\\|.*$" "\\1" env "${case}")
    string(REGEX REPLACE "^[^|]*\\|[^|]*\\|[^|]*\\|[^|]*\\|(.*)$" "\\1" args "${case}")
    add_test(NAME vedivir_refuses_${name} COMMAND sh -c [[
out=$("$@" 2>&1); rc=$?; echo "$out"; echo "exit $rc"]] sh $<TARGET_FILE:vedivir> ${args})
    set_tests_properties(vedivir_refuses_${name} PROPERTIES
        ENVIRONMENT_MODIFICATION "${env}"
        PASS_REGULAR_EXPRESSION "${expected}.*exit ${code}\n$")
endforeach()

# Qt's own options still start it: -platform offscreen, to the first paint.
add_test(NAME vedivir_takes_qt_options COMMAND vedivir -platform offscreen -style fusion)
set_tests_properties(vedivir_takes_qt_options PROPERTIES
    ENVIRONMENT_MODIFICATION "VEDIVIR_EXIT_AFTER_FIRST_PAINT=set:1;DISPLAY=unset:;QT_QPA_PLATFORM=unset:")

# Under a file-size limit the program is not ended by SIGXFSZ (signal 25, bit 24 of the
# ignored set): a write past the limit fails and is reported instead.
add_test(NAME vedivir_ignores_file_size_signal COMMAND sh -c [=[
"$0" -platform offscreen & pid=$!
for _ in $(seq 100); do
    ignored=$(sed -n 's/^SigIgn:\s*//p' /proc/$pid/status 2>/dev/null)
    [ -n "$ignored" ] && [ $(( 0x$ignored >> 24 & 1 )) -eq 1 ] && break
    ignored=; sleep 0.05
done
kill $pid; wait $pid
[ -n "$ignored" ]]=] $<TARGET_FILE:vedivir>)
set_tests_properties(vedivir_ignores_file_size_signal PROPERTIES
    ENVIRONMENT_MODIFICATION "DISPLAY=unset:;QT_QPA_PLATFORM=unset:")
