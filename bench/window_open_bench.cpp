// Opening the date and the time routines windows, from the start of their procedure to
// their first paint, against a plain Qt window with the same widgets measured in the same
// run and the same way: the same Qt classes (labels, line edits, spin boxes, tab sheet and
// pages, buttons, images), made from the same definition table at the same places in the
// same fonts, showing the very texts the window shows (read from it once, untimed). The two
// take turns, so drifts of the machine hit both alike. Prints the medians and their ratio.
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise. Usage: window_open_bench [opens]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "count_argument.h"
#include "runtime/clock.h"
#include "runtime/dialog_units.h"
#include "runtime/ini_file.h"
#include "runtime/window.h"
#include "window_app.h"
#include "windows.h"

namespace {

using Clock = std::chrono::steady_clock;

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Runs the event loop until a widget of a window titled `title` has painted.
class PaintWatch : public QObject {
  public:
    PaintWatch() { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    Clock::duration time(const QString& title, const std::function<void()>& open) {
        title_ = title;
        painted_ = false;
        const auto start = Clock::now();
        open();
        while (!painted_) {
            QCoreApplication::processEvents();
            if (Clock::now() - start > std::chrono::seconds(5)) {
                std::fprintf(stderr, "%s did not paint\n", qPrintable(title));
                std::exit(1);
            }
        }
        return Clock::now() - start;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            if (auto* w = qobject_cast<QWidget*>(watched);
                w && w->window()->windowTitle() == title_)
                painted_ = true;
        return false;
    }

  private:
    QString title_;
    bool painted_ = false;
};

void settle() {
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
}

// What each control of an open window shows: a label's or field's text, a button's caption.
std::vector<QString> shownTexts(const rt::Window& w, std::size_t controls) {
    std::vector<QString> texts(controls);
    for (std::size_t i = 0; i < controls; ++i) {
        QWidget* widget = w.widget(static_cast<int>(i + 1));
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
            texts[i] = spin->text();
        else if (widget && widget->metaObject()->indexOfProperty("text") >= 0)
            texts[i] = widget->property("text").toString();
    }
    return texts;
}

// The plain window: the definition's controls as ordinary Qt widgets showing `texts`.
std::unique_ptr<QWidget> plainWindow(const rt::WindowDef& def, const std::vector<QString>& texts) {
    auto top = std::make_unique<QWidget>();
    top->setWindowTitle(qs(def.title));
    top->setFont(rt::fontFor(def.font, QApplication::font()));
    const rt::DialogUnits u = rt::DialogUnits::of(top->font());
    std::vector<QWidget*> widgets(def.controls.size() + 1, nullptr);
    std::vector<QPoint> origin(def.controls.size() + 1, QPoint());  // a page's place
    for (std::size_t i = 0; i < def.controls.size(); ++i) {
        const rt::ControlDef& c = def.controls[i];
        const int n = static_cast<int>(i + 1);
        QWidget* parent =
            c.parent > 0 && c.parent < n && widgets[c.parent] ? widgets[c.parent] : top.get();
        const QPoint offset = c.parent > 0 && c.parent < n ? origin[c.parent] : QPoint();
        QWidget* w = nullptr;
        switch (c.kind) {
            case rt::ControlKind::Text:
            case rt::ControlKind::Prompt: {
                auto* label = new QLabel(texts[i], parent);
                label->setTextFormat(Qt::PlainText);
                w = label;
                break;
            }
            case rt::ControlKind::Image: {
                auto* label = new QLabel(parent);
                label->setPixmap(QPixmap(QStringLiteral(":/images/") + qs(c.text)));
                label->setScaledContents(c.w > 0 && c.h > 0);
                w = label;
                break;
            }
            case rt::ControlKind::Spin: {
                auto* spin = new QSpinBox(parent);
                spin->setRange(0, 0x7fffffff);
                spin->setSpecialValueText(texts[i]);  // its text, as the window shows it
                spin->setReadOnly(c.readOnly);
                w = spin;
                break;
            }
            case rt::ControlKind::Entry: {
                auto* edit = new QLineEdit(texts[i], parent);
                edit->setReadOnly(c.readOnly);
                edit->setCursorPosition(0);
                w = edit;
                break;
            }
            case rt::ControlKind::Box:
                w = new QGroupBox(texts[i], parent);
                break;
            case rt::ControlKind::TabSheet:
                w = new QTabWidget(parent);
                break;
            case rt::ControlKind::Tab:
                if (auto* sheet = qobject_cast<QTabWidget*>(parent)) {
                    auto* page = new QWidget;
                    sheet->addTab(page, qs(c.text));
                    widgets[i + 1] = page;
                    origin[i + 1] = sheet->pos();
                }
                continue;
            case rt::ControlKind::Button:
                w = new QPushButton(qs(c.text), parent);
                break;
            case rt::ControlKind::CheckBox:
                w = new QCheckBox(qs(c.text), parent);
                break;
            case rt::ControlKind::DropList:
                w = new QComboBox(parent);
                break;
            default:
                continue;
        }
        if (!c.font.family.empty() || c.font.points > 0 || c.font.bold || c.font.italic)
            w->setFont(rt::fontFor(c.font, top->font()));
        if (!c.tip.empty()) w->setToolTip(qs(c.tip));
        const QSize natural = c.w > 0 && c.h > 0 ? QSize() : w->sizeHint();
        w->setGeometry(QRect(u.toPixels(QPoint(c.x, c.y)) - offset,
                             QSize(c.w > 0 ? u.toPixelsX(c.w) : natural.width(),
                                   c.h > 0 ? u.toPixelsY(c.h) : natural.height())));
        widgets[i + 1] = w;
    }
    top->resize(u.toPixels(QSize(def.w, def.h)));
    return top;
}

double medianMicros(std::vector<Clock::duration> samples) {
    std::sort(samples.begin(), samples.end());
    return std::chrono::duration<double, std::micro>(samples[samples.size() / 2]).count();
}

struct Subject {
    const char* label;
    std::unique_ptr<vedivir::StandardWindow> (*make)();
    const rt::WindowDef* def;
};

}  // namespace

int main(int argc, char** argv) {
    bench::WindowApp app(argc, argv);
    if (!app.ready()) return 1;
    rt::setFixedClock(rt::Moment{71268, 1});  // Monday 12 February 1996

    const int opens = bench::countArgument(argc, argv, 200, 1, "opens");
    const int warmup = std::max(5, opens / 10);
    const Subject subjects[] = {
        {"date routines window", vedivir::makeDateRoutines,
         vedivir::kDateRoutinesWindow.definition},
        {"time routines window", vedivir::makeTimeRoutines,
         vedivir::kTimeRoutinesWindow.definition},
    };

    PaintWatch watch;
    std::printf("opening to the first paint, median of %d opens\n", opens);
    for (const Subject& s : subjects) {
        const QString title = qs(s.def->title);
        // The texts the window shows, for the plain window to show.
        vedivir::StandardWindow::start(s.make());
        rt::Window* shown = rt::currentWindow();
        if (!shown || shown->definition().name != s.def->name) {
            std::fprintf(stderr, "the %s did not open\n", s.label);
            return 1;
        }
        settle();
        const std::vector<QString> texts = shownTexts(*shown, s.def->controls.size());
        shown->widget()->close();
        settle();

        std::vector<Clock::duration> windowSamples, plainSamples;
        for (int i = 0; i < warmup + opens; ++i) {
            std::unique_ptr<QWidget> plain;
            const auto p = watch.time(title, [&] {
                plain = plainWindow(*s.def, texts);
                plain->show();
            });
            plain.reset();
            settle();
            const auto w = watch.time(title, [&] { vedivir::StandardWindow::start(s.make()); });
            if (rt::Window* open = rt::currentWindow()) open->widget()->close();
            settle();
            if (i < warmup) continue;
            plainSamples.push_back(p);
            windowSamples.push_back(w);
        }
        const double w = medianMicros(windowSamples), p = medianMicros(plainSamples);
        std::printf("  %-22s %9.1f us   plain Qt window %9.1f us   ratio %.2f\n", s.label, w, p,
                    w / p);
    }
    return 0;
}
