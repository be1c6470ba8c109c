// Soak: every window of the program opened and closed `rounds` times (500) in one process,
// with 10,000 calls of the toolbox's routines spread between the openings. Memory is read
// after the first round, which fills Qt's font, style and pixmap caches, and again at the
// end: the heap in use (mallinfo2) and the resident set. The floor is measured the same way
// in the same process: a plain Qt window with the same widgets as each program window,
// built, shown and deleted as often. Exits 1 when the heap grew by 1 MiB or more. Built
// with the asan preset, LeakSanitizer checks at exit that nothing was left behind.
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise. Usage: soak_bench [rounds]

#include <malloc.h>
#include <unistd.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "count_argument.h"
#include "program_windows.h"
#include "runtime/ini_file.h"
#include "runtime/window.h"
#include "vok16w/vok16w.h"
#include "window_app.h"

#if defined(__SANITIZE_ADDRESS__)
#define VEDIVIR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEDIVIR_ASAN 1
#endif
#endif
#ifdef VEDIVIR_ASAN
// From the sanitizer's runtime (gcc ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr int kRoutineCalls = 10000;
constexpr double kMiB = 1024.0 * 1024.0;

// The toolbox's routines, each called with arguments drawn from a counter that runs over
// the accepted dates and past both ends. Each routine the toolbox gains adds its line.
using Routine = void (*)(std::uint32_t);
constexpr Routine kRoutines[] = {
    [](std::uint32_t i) { (void)VOK_DateValid(static_cast<StandardDate>(i % 109300)); },
    [](std::uint32_t i) { VOK_DateParm(static_cast<StandardDate>(i % 109300)); },
    [](std::uint32_t i) { (void)VOK_DayOfWkN(static_cast<StandardDate>(i % 109300)); },
    [](std::uint32_t i) { (void)VOK_DaysLfYr(static_cast<StandardDate>(i % 109300)); },
    [](std::uint32_t i) { (void)VOK_FmatDate(1, static_cast<StandardDate>(i % 109300)); },
    [](std::uint32_t i) { (void)VOK_MonOfYr(0, static_cast<StandardDate>(i % 109300)); },
    [](std::uint32_t i) { (void)VOK_JulDate(static_cast<StandardDate>(i % 109300)); },
    [](std::uint32_t i) { (void)VOK_CDateDos(static_cast<StandardDate>(i % 109300)); },
    [](std::uint32_t i) { (void)VOK_DosDateC(static_cast<DosDate>(i * 37)); },
    [](std::uint32_t i) {
        (void)VOK_Date(static_cast<std::uint8_t>(i % 14), static_cast<std::uint8_t>(i % 33),
                       static_cast<std::int16_t>(1790 + i % 320));
    },
    [](std::uint32_t i) { (void)VOK_FindAge(4 + i % 50000, 60000 + i % 49000); },
    [](std::uint32_t i) { (void)Vok_BusDays(4 + i % 50000, 60000 + i % 49000); },
    [](std::uint32_t i) {
        (void)Vok_WorkDays(4 + i % 50000, 60000 + i % 49000, 0, 0, 1, 1, 1, 1, 1);
    },
    [](std::uint32_t i) { (void)Vok_NextBDay(static_cast<StandardDate>(i % 109300), 3); },
    [](std::uint32_t i) { (void)Vok_FiscalQt(static_cast<StandardDate>(4 + i % 109200), 71268); },
    [](std::uint32_t i) { (void)Vok_NumDays(i % 109300, 109211); },
    [](std::uint32_t i) {
        (void)VOK_CapsStr(std::string(i % 300, 'a') + " of THE wind", "of the");
    },
    [](std::uint32_t i) { VOK_TimeParm(static_cast<StandardTime>(i % 8640003)); },
    [](std::uint32_t i) { (void)VOK_IsTimePM(static_cast<StandardTime>(i % 8640003)); },
    [](std::uint32_t i) { (void)VOK_CTimeDos(static_cast<StandardTime>(i % 8640003)); },
    [](std::uint32_t i) { (void)VOK_DOSTimeC(static_cast<DosTime>(i * 37)); },
    [](std::uint32_t i) { (void)VOK_Time(i % 26, i % 61, i % 62, i % 101); },
    [](std::uint32_t i) { (void)VOK_FindTime(71268, 40000, 71268 + i % 300, i % 8640003); },
    [](std::uint32_t i) { (void)VOK_Elapsed(71268, 40000, 71268 + i % 300, i % 8640003); },
    [](std::uint32_t i) {
        (void)VOK_Parse(std::string(i % 7, ' ') + "Mr. John Q " + std::string(i % 300, 's'), i % 2);
    },
    [](std::uint32_t i) { (void)VOK_Salute("John", i % 2 ? "Q" : " ", std::string(i % 60, 'S')); },
    [](std::uint32_t i) {
        (void)vok::errorLogBlock("FILE", "name", static_cast<std::int16_t>(i),
                                 std::string(i % 400, 'm'), {},
                                 rt::Moment{static_cast<StandardDate>(i % 109300), 1});
    },
};

struct Memory {
    double heapMiB = 0;
    double residentMiB = 0;
};

Memory memoryNow() {
    Memory m;
#ifdef VEDIVIR_ASAN
    // The sanitizer's allocator keeps freed blocks aside, so only its own count is the heap
    // in use; the resident set then includes what it keeps.
    m.heapMiB = static_cast<double>(__sanitizer_get_current_allocated_bytes()) / kMiB;
#else
    malloc_trim(0);
    m.heapMiB = static_cast<double>(mallinfo2().uordblks) / kMiB;
#endif
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    m.residentMiB =
        static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMiB;
    return m;
}

void drain() {
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
}

// Opens the window, lets its opening events run, closes it and waits until it is gone.
bool openAndClose(const vedivir::ProgramWindow& entry) {
    vedivir::StandardWindow::start(entry.make());
    rt::Window* w = rt::currentWindow();
    if (!w || w->definition().name != entry.definition->name) return false;
    const QPointer<QWidget> top = w->widget();
    drain();
    if (!top) return false;
    top->close();
    for (int i = 0; i < 100 && top; ++i) drain();
    return !top;
}

// A plain window with the widgets of `def`, shown and deleted.
void openAndCloseFloor(const rt::WindowDef& def) {
    auto* plain = new QWidget;
    for (const rt::ControlDef& c : def.controls) {
        switch (c.kind) {
            case rt::ControlKind::Entry:
            case rt::ControlKind::Spin:
                new QLineEdit(QString::fromLatin1(c.picture.data(), c.picture.size()), plain);
                break;
            case rt::ControlKind::Button:
                new QPushButton(QString::fromLatin1(c.text.data(), c.text.size()), plain);
                break;
            default:
                new QLabel(QString::fromLatin1(c.text.data(), c.text.size()), plain);
                break;
        }
    }
    plain->show();
    drain();
    delete plain;
    drain();
}

struct Run {
    Memory start, end;
    double seconds = 0;
};

template <class Round>
Run soak(int rounds, Round round) {
    round(0);  // fills the caches
    Run run;
    run.start = memoryNow();
    const auto begin = std::chrono::steady_clock::now();
    for (int r = 1; r < rounds; ++r) round(r);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    run.end = memoryNow();
    return run;
}

void print(const char* what, const Run& r) {
    std::printf(
        "  %-7s heap %7.2f -> %7.2f MiB (%+7.3f)   resident %7.2f -> %7.2f MiB (%+7.3f)   %.1f s\n",
        what, r.start.heapMiB, r.end.heapMiB, r.end.heapMiB - r.start.heapMiB, r.start.residentMiB,
        r.end.residentMiB, r.end.residentMiB - r.start.residentMiB, r.seconds);
}

// The offscreen platform warns at every opening of a window with a menu bar.
QtMessageHandler standardMessages = nullptr;
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.contains(QLatin1String("does not support propagateSizeHints")))
        standardMessages(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    standardMessages = qInstallMessageHandler(quietOffscreen);
    bench::WindowApp app(argc, argv);
    if (!app.ready()) return 1;

    const int rounds = bench::countArgument(argc, argv, 500, 2, "rounds");
    const auto windows = vedivir::programWindows();
    const auto opens = static_cast<std::uint64_t>(rounds) * windows.size();
    std::uint64_t done = 0;
    std::uint32_t calls = 0;

    bool opened = true;
    const Run program = soak(rounds, [&](int) {
        for (const vedivir::ProgramWindow& entry : windows) {
            opened = openAndClose(entry) && opened;
            // After each opening its share of the calls, 10,000 in all.
            for (++done; calls < kRoutineCalls * done / opens; ++calls)
                kRoutines[calls % std::size(kRoutines)](calls * 7919u);
        }
    });
    if (!opened) {
        std::fprintf(stderr, "a window did not open or did not close\n");
        return 1;
    }
    const Run floor = soak(rounds, [&](int) {
        for (const vedivir::ProgramWindow& entry : windows) openAndCloseFloor(*entry.definition);
    });

    std::printf(
        "%d windows opened and closed %d times each, %u routine calls between the "
        "openings; memory after the first round and at the end\n",
        static_cast<int>(windows.size()), rounds, calls);
    print("windows", program);
    print("floor", floor);
    const double growth = program.end.heapMiB - program.start.heapMiB;
    if (growth >= 1.0) {
        std::printf("the heap grew by %.2f MiB: 1 MiB or more\n", growth);
        return 1;
    }
    return 0;
}
