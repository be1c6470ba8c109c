// The standard window frame, through a window that records what the frame asks of it:
// the order of the steps, the standard handling of each event kind, and the return step
// that saves, closes and leaves so that nothing after it runs.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "frame_support.h"
#include "runtime/fixed_text.h"
#include "standard_window.h"

// Runs real windows through StandardWindow::start() or call() and judges them by what they leave
// behind: a log the test owns, the INI file, the beep count and the current window. Recorder
// writes each hook and event into the log, Called, Caller and Starter nest one window in another,
// and Sums checks recomputing from bindings. Events are queued, so a test posts or clicks, drains
// the queue and only then compares. The tests share one INI file, which is removed before each of
// them.
Q_DECLARE_METATYPE(rt::EventKind)

namespace {

using rt::EventKind;
using vedivir::StandardWindow;
using vedivir::Step;

// Control numbers count from 1 in the order of the rows in kControls, so moving a row there means
// renumbering here.
enum : int { kLabel = 1, kLeave = 2 };

constexpr rt::ControlDef kControls[] = {
    {.kind = rt::ControlKind::Text, .x = 10, .y = 10, .w = 60, .h = 10},
    {.kind = rt::ControlKind::Button, .x = 10, .y = 30, .w = 40, .h = 14, .text = "Leave"},
};
// Shared by Recorder, Called, Caller, Starter and a bare rt::Window, so the definition's name
// cannot tell them apart. The INI section can: it is the second argument each class passes to
// StandardWindow.
constexpr rt::WindowDef kFrameDef{.module = "test",
                                  .name = "FRAME$WINDOW",
                                  .title = "Frame",
                                  .w = 150,
                                  .h = 80,
                                  .controls = kControls};

// Names the hook in which Recorder runs the return step by itself. With Never it leaves on its
// button or when it is closed.
enum class LeaveIn { Never, Presets, PostOpen };

// Belongs to the test and must outlive the Recorder, whose destructor still writes to it. That is
// how a test can tell that a window has been deleted without touching the window.
struct Record {
    std::vector<std::string> log;
    bool destroyed = false;
    bool destroyedInHandler = false;
};

// These words become part of the log lines the tests compare. A kind that is not listed logs as
// "other", so give it a case here before testing for it.
const char* kindName(EventKind kind) {
    switch (kind) {
        case EventKind::Accepted:
            return "accepted";
        case EventKind::OpenWindow:
            return "open";
        case EventKind::GainFocus:
            return "gain-focus";
        case EventKind::Rejected:
            return "rejected";
        case EventKind::Resized:
            return "resized";
        case EventKind::Timer:
            return "timer";
        case EventKind::CloseWindow:
            return "close";
        case EventKind::Selected:
            return "selected";
        case EventKind::NewSelection:
            return "new-selection";
        default:
            return "other";
    }
}

// Every hook logs itself. Before the standard handling of each event the bound field
// changes; the command then logs whether the label shows it, that is whether the frame
// redisplayed the window.
class Recorder final : public StandardWindow {
  public:
    Recorder(Record& record, LeaveIn leaveIn = LeaveIn::Never, bool refreshOnResize = false)
        : StandardWindow(kFrameDef, "Frame", kLeave),
          r_(record),
          leaveIn_(leaveIn),
          refreshOnResize_(refreshOnResize) {}
    // inHandler_ is true only while command() is on the stack, so copying it here shows whether
    // the window was deleted beneath its own handler.
    ~Recorder() override {
        r_.destroyed = true;
        r_.destroyedInHandler = inHandler_;
    }

    using StandardWindow::window;

  private:
    // The binding holds the address of label_. A change to the field therefore reaches the screen
    // only when the frame next displays the window, and the shown= entries depend on that gap.
    std::vector<vedivir::Binding> bindings() override {
        r_.log.push_back("fields");
        return {{.control = kLabel, .field = &label_, .fill = {}, .inputs = {}}};
    }
    void initLocals() override {
        r_.log.push_back("initLocals");
        label_.clear();
    }
    // Runs before the window is open, hence the expected "open=0". The key code is logged here to
    // show that a key from an earlier window has been cleared by this point.
    Step presets() override {
        r_.log.push_back("presets open=" + std::to_string(window().isOpen()) +
                         " key=" + std::to_string(rt::lastKeyCode()));
        if (leaveIn_ == LeaveIn::Presets) return returnStep();
        r_.log.push_back("after presets");
        return Step::Continue;
    }
    // The window is open by now and has its placement, so a stored XPosit=31 and YPosit=41 log as
    // "at 31,41".
    Step postOpen() override {
        const rt::Geometry g = window().geometry();
        r_.log.push_back("postOpen open=" + std::to_string(window().isOpen()) + " at " +
                         std::to_string(g.x) + "," + std::to_string(g.y));
        if (leaveIn_ == LeaveIn::PostOpen) return returnStep();
        r_.log.push_back("after postOpen");
        return Step::Continue;
    }
    Step beforeStandard(const rt::Event&) override {
        // Gives the field a value the screen cannot have yet. If the open event makes it "v1" and
        // the frame displays it, a following timer event makes it "v2" while the label still reads
        // "v1", which logs shown=0.
        label_ = "v" + std::to_string(++changes_);
        return Step::Continue;
    }
    Step command(const rt::Event& e) override {
        // Clears the flag on every way out of command(), including the early return after the
        // return step.
        struct InHandler {
            bool& flag;
            explicit InHandler(bool& f) : flag(f) { flag = true; }
            ~InHandler() { flag = false; }
        } guard(inHandler_);
        const auto* label = static_cast<QLabel*>(window().widget(kLabel));
        // Both sides are trimmed, so padding around the text does not count as a difference.
        const bool shown = label->text().trimmed().toStdString() == label_.trimmed();
        r_.log.push_back(std::string(kindName(e.kind)) + " shown=" + std::to_string(shown));
        if (e.kind == EventKind::Accepted && e.control == kLeave) {
            // Step::Left has to be handed on to the frame. The log line below is reached only if
            // the return step did not leave, and the tests check that it is absent.
            if (returnStep() == Step::Left) return Step::Left;
            r_.log.push_back("after returnStep");
        }
        return Step::Continue;
    }
    bool refreshOnResize() const override { return refreshOnResize_; }

    Record& r_;
    LeaveIn leaveIn_;
    bool refreshOnResize_;
    rt::FixedText<8> label_;
    int changes_ = 0;
    bool inHandler_ = false;
};

// A called window that, while it runs, lets another window handle an event of its own,
// then closes.
class Called final : public StandardWindow {
  public:
    // A null `other` gives a window that stays open after it is started; otherwise it closes
    // itself as soon as it has opened.
    explicit Called(rt::Window* other)
        : StandardWindow(kFrameDef, "Called", kLeave), other_(other) {}
    // Set in postOpen() and not reset on closing, so use it only while that window is still open.
    inline static rt::Window* last = nullptr;  // the window of the last one opened

  private:
    Step postOpen() override {
        last = &window();
        if (!other_) return Step::Continue;  // started: stays open
        // Posted ahead of the close event, so that the other window has an event waiting while
        // this one is still open.
        other_->post(EventKind::Timer);
        window().post(EventKind::CloseWindow);
        return Step::Continue;
    }
    rt::Window* other_;
};

// Calls that window when its button is chosen, then leaves in the same command.
class Caller final : public StandardWindow {
  public:
    explicit Caller(rt::Window& other)
        : StandardWindow(kFrameDef, "Caller", kLeave), other_(other) {}

  private:
    Step command(const rt::Event& e) override {
        if (e.kind != EventKind::Accepted || e.control != kLeave) return Step::Continue;
        // call() comes back once the called window has left, and the temporary is destroyed at the
        // end of this statement, before the caller goes on.
        Called(&other_).call();
        // This and the return step must act on the caller's own window, although other windows
        // have handled events in the meantime.
        refresh();
        return returnStep();
    }
    rt::Window& other_;
};

// Starts a window of its own kind when its button is chosen, then leaves in the same
// command.
class Starter final : public StandardWindow {
  public:
    Starter() : StandardWindow(kFrameDef, "Starter", kLeave) {}

  private:
    Step command(const rt::Event& e) override {
        if (e.kind != EventKind::Accepted || e.control != kLeave) return Step::Continue;
        // Ownership passes to start(), which returns while the new window stays open, so the
        // return step below runs with two windows present.
        start(std::make_unique<Called>(nullptr));
        return returnStep();
    }
};

// A window run from its bindings: two inputs and results that depend on one or both,
// recomputed on the event the window names. Every computation logs itself, so the tests
// see the order of the fill after opening and of each recompute.
constexpr auto kSumRows = rt::resolveNames(std::to_array<rt::ControlDef>({
    {.kind = rt::ControlKind::Spin,
     .x = 10,
     .y = 10,
     .w = 40,
     .h = 12,
     .picture = "N6",
     .name = "A"},
    {.kind = rt::ControlKind::Spin,
     .x = 60,
     .y = 10,
     .w = 40,
     .h = 12,
     .picture = "N6",
     .name = "B"},
    {.kind = rt::ControlKind::Entry,
     .x = 10,
     .y = 30,
     .w = 40,
     .h = 12,
     .picture = "N6",
     .readOnly = true,
     .name = "Sum"},
    {.kind = rt::ControlKind::Entry,
     .x = 60,
     .y = 30,
     .w = 40,
     .h = 12,
     .picture = "N6",
     .readOnly = true,
     .name = "Twice"},
}));
// The controls stand in the order A, B, Sum, Twice, while the bindings run A, Twice, B, Sum. The
// difference lets the log show that the bindings set the order of computing.
constexpr rt::WindowDef kSumDef{.module = "test",
                                .name = "SUM$WINDOW",
                                .title = "Sums",
                                .w = 120,
                                .h = 60,
                                .controls = kSumRows};

class Sums final : public vedivir::TableWindow<kSumDef, "Sums"> {
  public:
    // The log is held by reference and belongs to the test, so it must outlive the window.
    Sums(std::vector<std::string>& log, EventKind recomputeOn)
        : TableWindow("A", recomputeOn), log_(log) {}
    using StandardWindow::window;

  private:
    // A is filled with 2, so Twice becomes 4 and Sum becomes 2 + 5 = 7. B has no computation: it
    // keeps its initial 5 and adds nothing to the log. The names in braces are the inputs whose
    // change recomputes that row.
    std::vector<vedivir::Binding> bindings() override {
        return {
            input("A", a_, [this] { return note("A", 2); }),
            result("Twice", twice_, {"A"}, [this] { return note("Twice", 2 * a_); }),
            input("B", b_),
            result("Sum", sum_, {"A", "B"}, [this] { return note("Sum", a_ + b_); }),
        };
    }
    std::int32_t note(const char* what, std::int32_t value) {
        log_.push_back(what);
        return value;
    }
    std::vector<std::string>& log_;
    std::int32_t a_ = 0, b_ = 5, sum_ = 0, twice_ = 0;
};

// The log entries of the event handler, without the steps before it.
std::vector<std::string> events(const Record& r) {
    // Only command() writes " shown=", so that text separates event entries from those of the
    // opening steps.
    std::vector<std::string> out;
    for (const std::string& line : r.log)
        if (line.find(" shown=") != std::string::npos) out.push_back(line);
    return out;
}

bool contains(const std::vector<std::string>& log, const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
}

}  // namespace

class FrameTest : public QObject {
    Q_OBJECT

    support::ConfigHome home_;

    // The window is owned by the frame once started, so the reference is good only until it
    // closes. A window that leaves during its own opening steps would be gone before the check,
    // which is why the tests for that call start() themselves.
    static rt::Window& startRecorder(Record& r, LeaveIn leaveIn = LeaveIn::Never,
                                     bool refreshOnResize = false) {
        StandardWindow::start(std::make_unique<Recorder>(r, leaveIn, refreshOnResize));
        support::drain();
        rt::Window* w = rt::currentWindow();
        if (!w) qFatal("the window did not open");
        return *w;
    }

    // Draining lets the close event, the return step and the deletion run. Do not use `w`
    // afterwards.
    static void closeAndDrain(rt::Window& w) {
        w.widget()->close();
        support::drain();
    }

  private slots:
    void initTestCase() { QVERIFY(home_.valid()); }
    // Runs before each test and each data row. A placement saved by an earlier window would
    // otherwise change where the next one opens and which keys the file holds.
    void init() { support::removeIni(); }

    void stepsRunInOrder() {
        support::writeIni(
            QStringLiteral("[Frame]\nMaximize=No\nXPosit=31\nYPosit=41\nWidth=150\nHeight=80\n"));
        Record r;
        rt::Window& w = startRecorder(r);
        // The six entries before the first event; whatever events follow vary with the platform
        // and are left out.
        const std::vector<std::string> steps(r.log.begin(), r.log.begin() + 6);
        QCOMPARE(steps, (std::vector<std::string>{"initLocals", "fields", "presets open=0 key=0",
                                                  "after presets", "postOpen open=1 at 31,41",
                                                  "after postOpen"}));
        // The first event is the open-window event, after which setup has shown the fields.
        QVERIFY(!events(r).empty());
        QCOMPARE(events(r).front(), std::string("open shown=1"));
        // Qt reports no focus widget while none of the program's windows is active, so the focus
        // check has to wait for this.
        QVERIFY(QTest::qWaitForWindowActive(w.widget()));
        QCOMPARE(QApplication::focusWidget(), w.widget(kLeave));  // the focus control
        closeAndDrain(w);
        QVERIFY(r.destroyed);
    }

    // Each row posts one event to a window that has already opened. "redisplayed" is the expected
    // shown= value, and "beeps" is the increase in the beep count, not its total.
    void standardHandling_data() {
        QTest::addColumn<EventKind>("kind");
        QTest::addColumn<bool>("refreshOnResize");
        QTest::addColumn<bool>("redisplayed");
        QTest::addColumn<int>("beeps");

        QTest::newRow("gain focus after setup: refresh")
            << EventKind::GainFocus << false << true << 0;
        QTest::newRow("rejected: beep and redisplay") << EventKind::Rejected << false << true << 1;
        QTest::newRow("resized: nothing by default") << EventKind::Resized << false << false << 0;
        QTest::newRow("resized: refresh where asked") << EventKind::Resized << true << true << 0;
        QTest::newRow("timer: no standard handling") << EventKind::Timer << false << false << 0;
        QTest::newRow("selected: no standard handling")
            << EventKind::Selected << false << false << 0;
        QTest::newRow("open again: setup runs once")
            << EventKind::OpenWindow << false << false << 0;
    }

    void standardHandling() {
        QFETCH(EventKind, kind);
        QFETCH(bool, refreshOnResize);
        QFETCH(bool, redisplayed);
        QFETCH(int, beeps);

        Record r;
        rt::Window& w = startRecorder(r, LeaveIn::Never, refreshOnResize);
        // Opening may bring focus or resize events of its own, so the test counts from here
        // instead of expecting a fixed number.
        const auto before = events(r).size();
        const int beepsBefore = rt::beepCount();
        w.post(kind, kind == EventKind::Rejected ? kLabel : 0);
        support::drain();

        const auto after = events(r);
        QCOMPARE(after.size(), before + 1);
        // For the rejected row this expects "rejected shown=1".
        QCOMPARE(after.back(), std::string(kindName(kind)) + " shown=" + (redisplayed ? "1" : "0"));
        QCOMPARE(rt::beepCount() - beepsBefore, beeps);
        closeAndDrain(w);
    }

    void returnStepEndsTheProcedure() {
        Record r;
        rt::Window& w = startRecorder(r);
        // Differs from the definition's width of 150, so the 140 read back below must come from
        // the window as it stood when it left.
        w.setGeometry({22, 33, 140, 70});
        support::drain();
        static_cast<QPushButton*>(w.widget(kLeave))->click();
        support::drain();

        QVERIFY(contains(r.log, "accepted shown=0"));
        QVERIFY(!contains(r.log, "after returnStep"));
        QVERIFY2(r.destroyed, "a started window is deleted once it has closed");
        QVERIFY2(!r.destroyedInHandler, "never under its own handler");
        QVERIFY(rt::currentWindow() == nullptr);
        // keysOf() keeps file order, so this checks the order in which the keys are written as
        // well as their names.
        QCOMPARE(support::keysOf("Frame"),
                 (QStringList{"Maximize", "XPosit", "YPosit", "Width", "Height"}));
        QCOMPARE(support::iniNumber("Frame", "XPosit"), 22);
        QCOMPARE(support::iniNumber("Frame", "Width"), 140);
    }

    void closeWindowRunsTheReturnStep() {
        Record r;
        rt::Window& w = startRecorder(r);
        // Recorder does not call returnStep() for a close event, so the saving and the deletion
        // seen below come from the frame.
        closeAndDrain(w);
        QVERIFY(contains(r.log, "close shown=0"));
        QVERIFY(r.destroyed);
        QCOMPARE(support::keysOf("Frame"),
                 (QStringList{"Maximize", "XPosit", "YPosit", "Width", "Height"}));
    }

    void returnStepInPostOpenLeavesAtOnce() {
        Record r;
        StandardWindow::start(std::make_unique<Recorder>(r, LeaveIn::PostOpen));
        support::drain();
        QVERIFY(!contains(r.log, "after postOpen"));
        QVERIFY2(events(r).empty(), "no event reaches a window that has left");
        QVERIFY(r.destroyed);
        // The window was already open when it left, so its placement is saved even though it
        // handled no event.
        QCOMPARE(rt::iniRead("VEDIVIR.INI", "Frame", "Maximize"), std::string("No"));
    }

    void returnStepBeforeOpeningSavesNothing() {
        Record r;
        // There is no drain here: the window must already be deleted when start() returns.
        StandardWindow::start(std::make_unique<Recorder>(r, LeaveIn::Presets));
        QVERIFY(!contains(r.log, "after presets"));
        QVERIFY(r.destroyed);
        QVERIFY(rt::currentWindow() == nullptr);
        QVERIFY2(!QFile::exists(support::iniFile()), "a window never opened has no placement");
    }

    void callReturnsWhenTheWindowHasLeft() {
        Record r;
        // Declared after the record, so it is destroyed first and its destructor can still write
        // there.
        Recorder window(r);
        bool clicked = false;
        // call() blocks until the window leaves, so the click is scheduled beforehand and fires
        // from the event loop inside it.
        QTimer::singleShot(50, [&] {
            if (rt::Window* w = rt::currentWindow()) {
                static_cast<QPushButton*>(w->widget(kLeave))->click();
                clicked = true;
            }
        });
        window.call();
        QVERIFY(clicked);
        QVERIFY(!contains(r.log, "after returnStep"));
        QVERIFY(!r.destroyed);  // a called window belongs to its caller
        QCOMPARE(support::keysOf("Frame").size(), 5);
    }

    void callReturnStepInPostOpen() {
        Record r;
        Recorder window(r, LeaveIn::PostOpen);
        // No click is scheduled here, so a call() that waited for an event would hang the test.
        window.call();  // must not wait for any event
        QVERIFY(!contains(r.log, "after postOpen"));
        QVERIFY(events(r).empty());
    }

    // Other windows' events run while a called window is open; the caller's return step
    // still saves the caller's own placement.
    void returnStepAfterACallSavesItsOwnWindow() {
        rt::Window other(kFrameDef, {});
        other.open();
        // Unlike every value given to the caller below, so saving the wrong window's placement
        // would show.
        other.setGeometry({70, 80, 120, 60});
        support::drain();
        StandardWindow::start(std::make_unique<Caller>(other));
        support::drain();
        rt::Window* caller = rt::currentWindow();
        QVERIFY(caller && caller != &other);
        caller->setGeometry({11, 22, 140, 70});
        support::drain();
        static_cast<QPushButton*>(caller->widget(kLeave))->click();
        // The called window also saves a placement when it closes, so the file's existence is not
        // enough; wait until the caller's own section has its five keys.
        QTRY_VERIFY(QFile::exists(support::iniFile()) && support::keysOf("Caller").size() == 5);
        support::drain();

        QCOMPARE(support::iniNumber("Caller", "XPosit"), 11);
        QCOMPARE(support::iniNumber("Caller", "YPosit"), 22);
        QCOMPARE(support::iniNumber("Caller", "Width"), 140);
        QVERIFY(other.isOpen());
        QCOMPARE(other.geometry(), (rt::Geometry{70, 80, 120, 60}));
        other.close();
    }

    // Starting a window returns at once; the starter's return step in the same command
    // saves the starter's placement, not the started window's.
    void returnStepAfterAStartSavesItsOwnWindow() {
        // Gives the started window a known placement, distinct from the one the starter gets
        // below.
        support::writeIni(
            QStringLiteral("[Called]\nMaximize=No\nXPosit=70\nYPosit=80\nWidth=120\nHeight=60\n"));
        StandardWindow::start(std::make_unique<Starter>());
        support::drain();
        rt::Window* starter = rt::currentWindow();
        QVERIFY(starter);
        starter->setGeometry({11, 22, 140, 70});
        support::drain();
        static_cast<QPushButton*>(starter->widget(kLeave))->click();
        support::drain();

        rt::Window* started = Called::last;
        QVERIFY(started && started != starter && started->isOpen());
        QCOMPARE(started->geometry(), (rt::Geometry{70, 80, 120, 60}));
        QCOMPARE(support::iniNumber("Starter", "XPosit"), 11);
        QCOMPARE(support::iniNumber("Starter", "Width"), 140);
        closeAndDrain(*started);
        // Closing the started window saves its own position under its own section, untouched by
        // the starter's earlier save.
        QCOMPARE(support::iniNumber("Called", "XPosit"), 70);
    }

    void rightMouseKeyIsReset() {
        Record first;
        rt::Window& w = startRecorder(first);  // the runtime now records keys
        QTest::mouseClick(w.widget(kLeave), Qt::RightButton);
        QCOMPARE(rt::lastKeyCode(), rt::kRightMouse);
        closeAndDrain(w);

        Record r;
        rt::Window& again = startRecorder(r);
        // The right click left a nonzero key code behind, so a zero here means that the frame
        // cleared it before presets().
        QVERIFY(contains(r.log, "presets open=0 key=0"));
        closeAndDrain(again);
    }

    // The rows fill in their own order after opening; an input's change recomputes the
    // rows that list it, in that order, and only on the event the window names.
    void bindingsFillAndRecompute_data() {
        QTest::addColumn<EventKind>("recomputeOn");
        QTest::newRow("on new selection") << EventKind::NewSelection;
        QTest::newRow("on accepted") << EventKind::Accepted;
    }

    void bindingsFillAndRecompute() {
        QFETCH(EventKind, recomputeOn);
        const int a = rt::controlNumber(kSumDef, "A");
        const int b = rt::controlNumber(kSumDef, "B");
        std::vector<std::string> log;
        StandardWindow::start(std::make_unique<Sums>(log, recomputeOn));
        support::drain();
        rt::Window* w = rt::currentWindow();
        QVERIFY(w);
        const auto shown = [w](const char* name) {
            // Read as a property because the controls are spin boxes and entries, and both offer
            // "text" without a cast to either class.
            return w->widget(rt::controlNumber(kSumDef, name))
                ->property("text")
                .toString()
                .trimmed();
        };
        QCOMPARE(log, (std::vector<std::string>{"A", "Twice", "Sum"}));
        QCOMPARE(shown("Sum"), QStringLiteral("7"));
        QCOMPARE(shown("Twice"), QStringLiteral("4"));

        // A spin changes its field and reports a new selection.
        const auto spin = [&](int control) {
            // The log is cleared first, so it holds only what this step recomputes. On new
            // selection the work is done after the first drain; on accepted the spin alone must
            // log nothing, and the posted event then triggers it. A failed check here ends only
            // the lambda, not the test.
            log.clear();
            static_cast<QAbstractSpinBox*>(w->widget(control))->stepBy(1);
            support::drain();
            if (recomputeOn == EventKind::NewSelection) return;
            QVERIFY2(log.empty(), "a new selection recomputes nothing here");
            w->post(EventKind::Accepted, control);
            support::drain();
        };
        // B goes from 5 to 6, and only Sum lists it: 2 + 6 = 8.
        spin(b);
        QCOMPARE(log, (std::vector<std::string>{"Sum"}));
        QCOMPARE(shown("Sum"), QStringLiteral("8"));
        // A goes from 2 to 3, and both results list it: Twice is 6, and Sum is 3 + 6 = 9.
        spin(a);
        QCOMPARE(log, (std::vector<std::string>{"Twice", "Sum"}));
        QCOMPARE(shown("Twice"), QStringLiteral("6"));
        QCOMPARE(shown("Sum"), QStringLiteral("9"));
        closeAndDrain(*w);
    }

    void reopensWhereItWasLeft() {
        Record r;
        rt::Window& w = startRecorder(r);
        w.setGeometry({44, 55, 160, 90});
        support::drain();
        // The placement is written on leaving, so the first window must be gone before the second
        // starts and reads the same section.
        closeAndDrain(w);

        Record again;
        rt::Window& w2 = startRecorder(again);
        QCOMPARE(w2.geometry(), (rt::Geometry{44, 55, 160, 90}));
        closeAndDrain(w2);
    }
};

// Creates the application object first and the test object after it, so home_ sets the settings
// folder before any slot runs. The moc file is included because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(FrameTest)
#include "frame_test.moc"
