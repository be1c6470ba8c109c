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
