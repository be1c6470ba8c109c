// Appends error-log blocks until it is killed: the writer the killed-writer test starts.
// Usage: error_log_writer NUMBER (the block's line number field). Writes one byte to its
// standard output once its first block is in the log.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "runtime/clock.h"
#include "vok16w/error_log.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const auto number = static_cast<std::int16_t>(std::atoi(argv[1]));
    // The test's fixed moment, so every block is as long as the test expects.
    rt::setFixedClock(rt::Moment{71268, 14 * 360000 + 5 * 6000 + 9 * 100 + 1});
    ProgramName = "VEDIVIR.EXE";
    ProgramLocation = " ";
    UserName = " ";
    VOK_ErrorSave("killed", "writer", number, "m");
    if (::write(STDOUT_FILENO, "s", 1) != 1) return 1;
    for (;;) VOK_ErrorSave("killed", "writer", number, "m");
}
