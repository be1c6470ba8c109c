#pragma once
// What the program makes of its command line before Qt is started: --help and --version,
// Qt's own options, and nothing else; and whether there is a display to open windows on.

namespace vedivir {

/// -1 when the program may go on to make its application; otherwise the exit code, after
/// the answer (--help, --version) or the reason (an option it does not take, no display)
/// has been printed.
int checkCommandLine(int argc, char** argv, const char* version);

}  // namespace vedivir
