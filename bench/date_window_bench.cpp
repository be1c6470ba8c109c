// Timing harness of the date routines window: one step of the DateIn spin box, through the
// event loop, until the window has repainted what changed. The floor is measured in the same
// run and the same way on the same window: a queued call sets the very texts the step
// changes, straight on the Qt widgets (no event queue of the runtime, no date routine, no
// field formatting), and the event loop runs until that is repainted too. Both sides walk
// the same days forward, taking turns, so both change the same texts in the same widgets.
// Prints the medians and their ratio.
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise. Usage: date_window_bench [spins]

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "count_argument.h"
#include "runtime/clock.h"
#include "runtime/ini_file.h"
#include "runtime/window.h"
#include "window_app.h"
#include "windows.h"
#include "windows/date_routines.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDateIn = rt::controlNumber(vedivir::defs::kDateRoutines, "DateIn");
// Changes with every day, so it shows the step has been handled.
constexpr int kJulian = rt::controlNumber(vedivir::defs::kDateRoutines, "Julian");

double medianMicros(std::vector<Clock::duration> samples) {
    std::sort(samples.begin(), samples.end());
    const auto mid = samples[samples.size() / 2];
    return std::chrono::duration<double, std::micro>(mid).count();
}

// Every widget of the window that shows a text (line edits, the spin boxes' editors and
// labels), and what they show.
struct Texts {
    std::vector<QWidget*> widgets;
    static Texts of(rt::Window& window, int controls) {
        Texts t;
        for (int n = 1; n <= controls; ++n) {
            QWidget* w = window.widget(n);
            if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) w = spin->findChild<QLineEdit*>();
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QLabel*>(w)) t.widgets.push_back(w);
        }
        return t;
    }
    std::vector<QString> shown() const {
        std::vector<QString> texts;
        for (QWidget* w : widgets) texts.push_back(w->property("text").toString());
        return texts;
    }
};

// Runs the event loop from `trigger` until `changed` has seen the change and the window has
// then been repainted: the window's update request is handled (painted and flushed) before
// processEvents() returns.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(QWidget* top) : top_(top) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    void markChanged() { changedAt_ = ++sequence_; }

    Clock::duration time(const std::function<void()>& trigger) {
        changedAt_ = paintedAt_ = 0;
        const auto start = Clock::now();
        trigger();
        while (changedAt_ == 0 || paintedAt_ < changedAt_) {
            QCoreApplication::processEvents();
            if (Clock::now() - start > std::chrono::seconds(2)) {
                std::fprintf(stderr, "no repaint after a change of the window\n");
                std::exit(1);
            }
        }
        return Clock::now() - start;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == top_ && event->type() == QEvent::UpdateRequest) paintedAt_ = ++sequence_;
        return false;
    }

  private:
    QWidget* top_;
    long sequence_ = 0;
    long changedAt_ = 0;
    long paintedAt_ = 0;
};

void settle() {
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    bench::WindowApp app(argc, argv);
    if (!app.ready()) return 1;
    rt::setFixedClock(rt::Moment{71268, 1});  // Monday 12 February 1996

    const int spins = bench::countArgument(argc, argv, 1000, 1, "spins");
    const int warmup = std::max(10, spins / 10);

    vedivir::StandardWindow::start(vedivir::makeDateRoutines());
    rt::Window* window = rt::currentWindow();
    if (!window) {
        std::fprintf(stderr, "the date routines window did not open\n");
        return 1;
    }
    settle();
    auto* dateIn = qobject_cast<QAbstractSpinBox*>(window->widget(kDateIn));
    auto* julian = qobject_cast<QLineEdit*>(window->widget(kJulian));
    if (!dateIn || !julian) {
        std::fprintf(stderr, "the date routines window lacks its DateIn or Julian control\n");
        return 1;
    }
    const Texts texts =
        Texts::of(*window, static_cast<int>(vedivir::defs::kDateRoutines.controls.size()));
    PaintWatch watch(window->widget()->window());
    QObject::connect(julian, &QLineEdit::textChanged, &watch, [&watch] { watch.markChanged(); });

    // The floor: texts set on the same widgets by plain Qt calls. The spin box's editor is
    // set with its signals blocked, so that neither the spin box nor the runtime takes it for
    // typing.
    const auto show = [&texts](const std::vector<QString>& from, const std::vector<QString>& to) {
        for (std::size_t k = 0; k < texts.widgets.size(); ++k) {
            if (to[k] == from[k]) continue;
            QWidget* w = texts.widgets[k];
            if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                const bool inSpin = qobject_cast<QAbstractSpinBox*>(edit->parent()) != nullptr;
                const QSignalBlocker quiet(inSpin ? edit : nullptr);
                edit->setText(to[k]);
                edit->setCursorPosition(0);
            } else {
                static_cast<QLabel*>(w)->setText(to[k]);
            }
        }
    };
    const auto showQueued = [&](const std::vector<QString>& from, const std::vector<QString>& to) {
        return watch.time([&] {
            QMetaObject::invokeMethod(
                &watch, [&] { show(from, to); }, Qt::QueuedConnection);
        });
    };

    // A first walk records what every widget shows after each step of DateIn one day on; a
    // step back to the start undoes it.
    const int steps = warmup + spins;
    std::vector<std::vector<QString>> states{texts.shown()};
    for (int i = 0; i < steps; ++i) {
        watch.time([dateIn] { dateIn->stepBy(1); });
        states.push_back(texts.shown());
    }
    watch.time([dateIn, steps] { dateIn->stepBy(-steps); });
    if (texts.shown() != states.front()) {
        std::fprintf(stderr, "the date routines window did not return to its first day\n");
        return 1;
    }

    // The timed walk, the two sides in turn on every day, so that drifts of the machine hit
    // both alike: the floor shows the next day's texts and is put back (untimed), then the
    // window steps to the same day.
    std::vector<Clock::duration> windowSamples, floorSamples;
    long changedTexts = 0;
    for (int i = 0; i < steps; ++i) {
        const auto f = showQueued(states[i], states[i + 1]);
        showQueued(states[i + 1], states[i]);
        const auto w = watch.time([dateIn] { dateIn->stepBy(1); });
        if (i < warmup) continue;
        floorSamples.push_back(f);
        windowSamples.push_back(w);
        for (std::size_t k = 0; k < texts.widgets.size(); ++k)
            changedTexts += states[i + 1][k] != states[i][k] ? 1 : 0;
    }
    if (texts.shown() != states.back()) {
        std::fprintf(stderr, "the two walks of the date routines window differ\n");
        return 1;
    }
    window->widget()->close();
    settle();

    const double w = medianMicros(windowSamples);
    const double f = medianMicros(floorSamples);
    std::printf("median of %d spins of DateIn to the repaint, %.1f of %zu texts changed per spin\n",
                spins, static_cast<double>(changedTexts) / spins, texts.widgets.size());
    std::printf("  date window %8.1f us   floor (same texts set by Qt) %8.1f us   ratio %.2f\n", w,
                f, w / f);
    return 0;
}
