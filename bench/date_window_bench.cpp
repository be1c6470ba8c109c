// Timing harness of the date routines window: from one step of the DateIn spin box to
// every control redisplayed, and then to the window repainted, against a floor taken in
// the same run: a plain Qt window with as many line edits as the date window has bound
// controls, each given a new text, then repainted. Prints the medians and their ratios.
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise. Usage: date_window_bench [spins]

#include <QAbstractSpinBox>
#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "runtime/clock.h"
#include "runtime/ini_file.h"
#include "runtime/window.h"
#include "windows.h"
#include "windows/definitions.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDateIn = 1;
constexpr int kJulian = 58;  // changes with every day, so it shows the handler has run

double medianMicros(std::vector<Clock::duration> samples) {
    std::sort(samples.begin(), samples.end());
    const auto mid = samples[samples.size() / 2];
    return std::chrono::duration<double, std::micro>(mid).count();
}

int boundControls(const rt::WindowDef& def) {
    int n = 0;
    for (const rt::ControlDef& c : def.controls)
        if (c.kind == rt::ControlKind::Spin || c.kind == rt::ControlKind::Entry) ++n;
    return n;
}

struct Samples {
    std::vector<Clock::duration> redisplayed;  // every bound control shows its field
    std::vector<Clock::duration> repainted;    // and the window has been painted
};

Samples timeDateWindow(int spins, int warmup) {
    vedivir::StandardWindow::start(vedivir::makeDateRoutines());
    rt::Window* window = rt::currentWindow();
    if (!window) {
        std::fprintf(stderr, "the date routines window did not open\n");
        std::exit(1);
    }
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    auto* dateIn = qobject_cast<QAbstractSpinBox*>(window->widget(kDateIn));
    QWidget* julian = window->widget(kJulian);
    if (!dateIn || !julian) {
        std::fprintf(stderr, "the date routines window lacks its DateIn or Julian control\n");
        std::exit(1);
    }

    Samples samples;
    for (int i = 0; i < warmup + spins; ++i) {
        const QString before = julian->property("text").toString();
        const auto start = Clock::now();
        dateIn->stepBy(i % 2 == 0 ? 1 : -1);
        while (julian->property("text").toString() == before) {
            QCoreApplication::processEvents();
            if (Clock::now() - start > std::chrono::seconds(2)) {
                std::fprintf(stderr, "no redisplay after a spin of DateIn\n");
                std::exit(1);
            }
        }
        const auto redisplayed = Clock::now() - start;
        window->widget()->repaint();
        const auto repainted = Clock::now() - start;
        if (i >= warmup) {
            samples.redisplayed.push_back(redisplayed);
            samples.repainted.push_back(repainted);
        }
    }
    window->widget()->close();
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    return samples;
}

Samples timeFloor(int fields, QSize size, int spins, int warmup) {
    QWidget plain;
    plain.resize(size);
    auto* grid = new QGridLayout(&plain);
    std::vector<QLineEdit*> edits;
    for (int i = 0; i < fields; ++i) {
        auto* edit = new QLineEdit(&plain);
        edit->setReadOnly(true);
        grid->addWidget(edit, i / 4, i % 4);
        edits.push_back(edit);
    }
    plain.show();
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();

    Samples samples;
    for (int i = 0; i < warmup + spins; ++i) {
        const QString text = QString::number(i);
        const auto start = Clock::now();
        for (QLineEdit* edit : edits) edit->setText(text);
        const auto redisplayed = Clock::now() - start;
        plain.repaint();
        const auto repainted = Clock::now() - start;
        if (i >= warmup) {
            samples.redisplayed.push_back(redisplayed);
            samples.repainted.push_back(repainted);
        }
    }
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;  // the window saves its placement on closing
    if (!config.isValid()) return 1;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    rt::setApplicationFolder("vedivir");
    rt::setFixedClock(rt::Moment{71268, 1});  // Monday 12 February 1996

    const int spins = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int warmup = std::max(10, spins / 10);

    const auto window = timeDateWindow(spins, warmup);
    // The floor window gets the date window's pixel size, measured on a second opening.
    vedivir::StandardWindow::start(vedivir::makeDateRoutines());
    const QSize size = rt::currentWindow()->widget()->size();
    rt::currentWindow()->widget()->close();
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    const int fields = boundControls(vedivir::defs::kDateRoutines);
    const auto floor = timeFloor(fields, size, spins, warmup);

    const double w1 = medianMicros(window.redisplayed);
    const double f1 = medianMicros(floor.redisplayed);
    const double w2 = medianMicros(window.repainted);
    const double f2 = medianMicros(floor.repainted);
    std::printf("median of %d spins; floor: a plain window of the same size with %d line edits\n",
                spins, fields);
    std::printf("  redisplayed:  window %8.1f us   floor %8.1f us   ratio %.2f\n", w1, f1, w1 / f1);
    std::printf("  + repainted:  window %8.1f us   floor %8.1f us   ratio %.2f\n", w2, f2, w2 / f2);
    return 0;
}
