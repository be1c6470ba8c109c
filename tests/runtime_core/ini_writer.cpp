// Writes a counter into an INI file until it is killed: the writer the killed-writer test
// starts. Usage: ini_writer FILE FIRST (the counter's first value). Writes one byte to its
// standard output once its first write is done.

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "runtime/ini_file.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::string file = argv[1];
    long i = std::atol(argv[2]);
    if (!rt::iniWrite(file, "Crash", "Counter", std::to_string(i++))) return 1;
    if (::write(STDOUT_FILENO, "s", 1) != 1) return 1;
    for (;; ++i) rt::iniWrite(file, "Crash", "Counter", std::to_string(i));
}
