# Script of the vok16w_find_package test: install, check the installed headers, then build
# and run the consumer against the shared and against the static library and the README's
# example, and check that the README shows it.
foreach(var BUILD_DIR SOURCE_DIR WORK_DIR GENERATOR)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "run.cmake needs -D${var}=...")
    endif()
endforeach()

set(prefix "${WORK_DIR}/prefix")
set(consumer "${WORK_DIR}/consumer")
file(REMOVE_RECURSE "${WORK_DIR}")

set(config_args)
if(CONFIG)
    set(config_args --config "${CONFIG}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}" ${config_args}
                COMMAND_ERROR_IS_FATAL ANY)

# Every installed header is one the consumer includes and calls into, so a header whose
# routines the package cannot link fails here or when the consumer links. All of them are
# the toolbox's, under include/vok16w/.
file(GLOB_RECURSE installed RELATIVE "${prefix}/include" "${prefix}/include/*")
list(FILTER installed EXCLUDE REGEX "^vok16w/")
if(installed)
    message(FATAL_ERROR "installed outside include/vok16w/: ${installed}")
endif()
file(GLOB_RECURSE installed RELATIVE "${prefix}/include" "${prefix}/include/*")
file(READ "${SOURCE_DIR}/main.cpp" consumer_source)
set(unused)
foreach(header IN LISTS installed)
    string(FIND "${consumer_source}" "#include <${header}>" at)
    if(at EQUAL -1)
        list(APPEND unused "${header}")
    endif()
endforeach()
if(unused)
    message(FATAL_ERROR "installed headers the consumer does not use: ${unused}")
endif()

set(configure_args -S "${SOURCE_DIR}" -B "${consumer}" -G "${GENERATOR}"
    "-DCMAKE_PREFIX_PATH=${prefix}")
if(CXX_COMPILER)
    list(APPEND configure_args "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}")
endif()
if(CONFIG)
    list(APPEND configure_args "-DCMAKE_BUILD_TYPE=${CONFIG}")
endif()
# The same flags as the toolbox was built with: a sanitized library needs its runtime.
if(CXX_FLAGS)
    list(APPEND configure_args "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" ${configure_args} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${consumer}" ${config_args} COMMAND_ERROR_IS_FATAL ANY)
foreach(program vok16w_consumer vok16w_consumer_static)
    execute_process(COMMAND "${consumer}/${program}" WORKING_DIRECTORY "${consumer}"
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# Each links the library it asked for.
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES "${consumer}/vok16w_consumer"
     RESOLVED_DEPENDENCIES_VAR shared_uses)
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES "${consumer}/vok16w_consumer_static"
     RESOLVED_DEPENDENCIES_VAR static_uses)
if(NOT shared_uses MATCHES "${prefix}/[^;]*/libvok16w\\.so\\.1" OR static_uses MATCHES "libvok16w")
    message(FATAL_ERROR "the consumers do not use the libraries they link: ${shared_uses} / ${static_uses}")
endif()
execute_process(COMMAND "${consumer}/vok16w_example" OUTPUT_VARIABLE example_output
                COMMAND_ERROR_IS_FATAL ANY)
if(NOT example_output STREQUAL "Monday February 12, 1996 is day 43 of 1996\n")
    message(FATAL_ERROR "the example printed: ${example_output}")
endif()

# The README shows the example as it is built here, so it cannot drift from what compiles.
if(README)
    file(READ "${README}" readme)
    file(READ "${SOURCE_DIR}/example.cpp" example)
    string(REGEX REPLACE "\n$" "" example "${example}")
    string(REPLACE "\n" "\n    " indented "    ${example}")
    string(REPLACE "\n    \n" "\n\n" indented "${indented}")  # a blank line stays blank
    string(FIND "${readme}" "${indented}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "README.md does not show tests/find_package/example.cpp as it is")
    endif()
endif()
