// The program entry: the process set-up, the runtime, the data initialisers and the main
// procedure. Several instances may run at once; nothing is registered or locked per system.

#include <algorithm>
#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <sys/resource.h>

#include <QApplication>
#include <QIcon>

#include "command_line.h"
#include "globals.h"
#include "runtime/first_paint.h"
#include "runtime/ini_file.h"
#include "runtime/process.h"
#include "runtime/window.h"
#include "windows.h"

namespace {

// Every window may hold a file open at once, as may the error log and the INI writes.
constexpr rlim_t kOpenFiles = 255;

void raiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= kOpenFiles) return;
    limit.rlim_cur =
        limit.rlim_max == RLIM_INFINITY ? kOpenFiles : std::min(kOpenFiles, limit.rlim_max);
    setrlimit(RLIMIT_NOFILE, &limit);
}

// Rounding to nearest is the default, set here so nothing inherited changes it. The
// arithmetic faults stay masked: Qt's layout and painting rely on quiet infinities and
// NaNs, and an unmasked fault would end the program inside Qt.
void setUpFloatingPoint() {
    std::fesetround(FE_TONEAREST);
}

// The main procedure: the fields the error log prints, then the main menu until it closes.
void mainProcedure() {
    ProgramName = "VEDIVIR.EXE";
    ProgramLocation = " ";
    UserName = " ";
    vedivir::Main();
}

}  // namespace

int main(int argc, char** argv) {
    // --help, --version, an option it does not take, and no display are answered before
    // Qt starts: without a display, making the application would abort the program.
    if (const int answered = vedivir::checkCommandLine(argc, argv, VEDIVIR_VERSION); answered >= 0)
        return answered;
    raiseOpenFileLimit();
    rt::ignoreFileSizeSignal();  // a file-size limit fails a write, as a full disk does
    setUpFloatingPoint();

    QApplication app(argc, argv);
    // The desktop matches the windows to the installed launcher and icon by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral(VEDIVIR_DESKTOP_ID));
    // The installed theme icon is this same picture; looking it up in the theme costs more
    // of the start than anything else the program does before its first paint.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vedivir.png")));
    rt::setApplicationFolder("vedivir");
    // Benchmark hook (bench/startup.cmake): with VEDIVIR_EXIT_AFTER_FIRST_PAINT set, the
    // probe reports the first paint and ends the program.
    rt::FirstPaintProbe firstPaint;
    if (std::getenv("VEDIVIR_EXIT_AFTER_FIRST_PAINT")) app.installEventFilter(&firstPaint);

    vedivir::initGlobals();  // the toolbox's fields start blank by their own construction
    mainProcedure();
    // The main menu has closed: the runtime's shutdown closes the started windows still open,
    // each saving its placement as the user closing it would.
    rt::closeOpenWindows();
    return 0;
}
