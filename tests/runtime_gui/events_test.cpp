// Events: order and one-at-a-time delivery, closing, called windows, timer, tab sheet,
// regions, focus, keys; and the window's placement properties.

#include <limits>

#include <QAbstractSpinBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "fixture.h"
#include "runtime/dialog_units.h"

// Drives real runtime windows through the Qt event loop and compares what reaches their handler
// with an expected log. A typical test opens a window with a Recorder attached, posts events or
// simulates input, then waits, because delivery comes later from the loop and not inside post().
// The Recorder notes an event as kind and control number, such as "Accepted:19", and its `then`
// hook lets a test act from inside a handler. QTRY checks wait for something to happen, while a
// fixed qWait before a plain check gives an unwanted event time to show up.
Q_DECLARE_METATYPE(rt::Geometry)

using namespace fixture;
using rt::EventKind;

// Qt Test runs the private slots as tests in the order they are declared. A slot whose name ends
// in `_data` is not a test: it fills the rows for the slot of the same name without the suffix, so
// the two must be renamed together.
class EventsTest : public QObject {
    Q_OBJECT

  private slots:
    void openingQueuesOpenWindowAndMakesCurrent();
    void eventsArriveInOrderOneAtATime();
    void nestedLoopHoldsTheWindowsEvents();
    void closeRequests_data();
    void closeRequests();
    void handlerThatClosesIsNotClosedTwice();
    void closedHandlerWaitsForARunningHandler();
    void runModalReturnsAfterClose();
    void closedWindowGetsNoMoreEvents();
    void timerTicksUntilStopped();
    void longTimerStillRuns();
    void tabChangeIsTabChangingThenNewSelection();
    void regionReportsMouseMoves();
    void focusIsSelected();
    void resultFieldIsAcceptedWhenLeftOrByReturn();
    void keysPressAFocusedButton_data();
    void keysPressAFocusedButton();
    void returnPressesTheDefaultButtonOutsideFields();
    void keysAndRightClicksAreRecorded();
    void beepsAreCounted();
    void geometryRoundTrips_data();
    void geometryRoundTrips();
    void farPlacementKeepsItsSign_data();
    void farPlacementKeepsItsSign();
    void maximiseKeepsTheNormalPlacement();
    void maximiseReportedLateKeepsTheNormalPlacement();
    void fixedWindowOnlyMoves();
    void definitionCanOpenMaximised();
    void printSetupOpensThePrintDialog_data();
    void printSetupOpensThePrintDialog();
};

// Current-window tracking behaves like a stack here: opening the second window makes it current,
// closing it hands the role back to the first, and closing the last one leaves null.
void EventsTest::openingQueuesOpenWindowAndMakesCurrent() {
    Fields f;
    rt::Window first(kWindow, f.refs());
    rt::Window second(kFixedWindow, {});
    QVERIFY(!first.isOpen());
    QCOMPARE(rt::currentWindow(), nullptr);
    Recorder r1, r2;
    // Posted while the window is still closed. The event must be kept and must arrive after
    // OpenWindow, which is why the expected log has Accepted:2 second although it was posted
    // first.
    first.post(EventKind::Accepted, kOpenItem);
    QVERIFY(openAndSettle(first, r1));
    QVERIFY(first.isOpen());
    QTRY_COMPARE(r1.significant(), QString("OpenWindow:0 Accepted:2"));
    QCOMPARE(rt::currentWindow(), &first);
    QVERIFY(openAndSettle(second, r2));
    QCOMPARE(rt::currentWindow(), &second);
    second.close();
    QCOMPARE(rt::currentWindow(), &first);
    first.close();
    QCOMPARE(rt::currentWindow(), nullptr);
}

void EventsTest::eventsArriveInOrderOneAtATime() {
    Fields f;
    rt::Window w(kWindow, f.refs());
    Recorder r;
    // `depth` counts handler calls in progress and `deepest` keeps the highest value seen, so a
    // re-entered handler would leave 2 there even after it had returned.
    int depth = 0, deepest = 0;
    r.then = [&](const rt::Event& e) {
        ++depth;
        deepest = std::max(deepest, depth);
        // Posting from inside the handler appends to the queue. Events 2 and 4 are both queued
        // before the loop runs, so while 2 is handled the queue holds 4, and Timer and 3 go behind
        // it: 2, 4, Timer, 3.
        if (e.kind == EventKind::Accepted && e.control == 2) {
            w.post(EventKind::Timer);
            w.post(EventKind::Accepted, 3);
            QTest::qWait(10);  // a handler that spins the event loop is not re-entered
        }
        --depth;
    };
    QVERIFY(openAndSettle(w, r));
    w.post(EventKind::Accepted, 2);
    w.post(EventKind::Accepted, 4);
    QTRY_COMPARE(r.significant(), QString("OpenWindow:0 Accepted:2 Accepted:4 Timer:0 Accepted:3"));
    QCOMPARE(deepest, 1);
}

// The caller's handler stays on the stack while the called window runs its own loop. The called
// window's events must get through in that time, and the caller's must be held until its handler
// returns.
void EventsTest::nestedLoopHoldsTheWindowsEvents() {
    Fields f;
    rt::Window caller(kWindow, f.refs());
    Recorder rc, rd;
    QStringList log;
    rc.then = [&](const rt::Event& e) {
        if (e.kind != EventKind::Accepted || e.control != kOpenItem) return;
        // The called window is local to the handler and is destroyed when it returns. Its recorder
        // `rd` lives outside so that its log can still be checked afterwards.
        rt::Window called(kFixedWindow, {});
        rd.attach(called);
        rd.then = [&](const rt::Event& ce) {
            if (ce.kind == EventKind::OpenWindow) {
                caller.post(EventKind::Accepted, kAboutItem);  // must wait for the caller
                called.post(EventKind::CloseWindow);
            }
        };
        called.open();
        QCOMPARE(rt::currentWindow(), &called);
        called.runModal();
        // Sampled right after runModal() returns, still inside the caller's handler. If Accepted:7
        // had slipped in during the nested loop, the log would hold the longer text and the
        // comparison with "returned" would fail.
        log << (rc.events.contains("Accepted:7") ? "returned after the caller's event"
                                                 : "returned");
        QVERIFY(!called.isOpen());
    };
    QVERIFY(openAndSettle(caller, rc));
    caller.post(EventKind::Accepted, kOpenItem);
    QTRY_VERIFY(rc.events.contains("Accepted:7"));
    QCOMPARE(log, QStringList{"returned"});
    QCOMPARE(rd.significant(), QString("OpenWindow:0 CloseWindow:0"));
    QCOMPARE(rc.significant(), QString("OpenWindow:0 Accepted:2 Accepted:7"));
    QCOMPARE(rt::currentWindow(), &caller);
}

// Closing through a control reports that control's Accepted first and CloseWindow second. A system
// close or a posted request has no control behind it, so CloseWindow comes alone.
void EventsTest::closeRequests_data() {
    QTest::addColumn<int>("how");  // 0: button, 1: menu item, 2: system close, 3: posted
    QTest::addColumn<QStringList>("events");
    QTest::newRow("button with the close action")
        << 0 << QStringList{"Accepted:19", "CloseWindow:0"};
    QTest::newRow("menu item with the close action")
        << 1 << QStringList{"Accepted:6", "CloseWindow:0"};
    QTest::newRow("system close") << 2 << QStringList{"CloseWindow:0"};
    QTest::newRow("posted") << 3 << QStringList{"CloseWindow:0"};
}

void EventsTest::closeRequests() {
    QFETCH(int, how);
    QFETCH(QStringList, events);
    Fields f;
    rt::Window w(kWindow, f.refs());
    Recorder r;
    // Starts false, so the later check proves two things: the CloseWindow handler ran, and the
    // window was still open while it did.
    bool openInHandler = false;
    int closed = 0;
    r.then = [&](const rt::Event& e) {
        if (e.kind == EventKind::CloseWindow) openInHandler = w.isOpen();
    };
    w.setClosedHandler([&] { ++closed; });
    QVERIFY(openAndSettle(w, r));
    switch (how) {
        case 0:
            QTest::mouseClick(w.widget(kCloseButton), Qt::LeftButton);
            break;
        case 1:
            w.action(kExitItem)->trigger();
            break;
        case 2:
            QVERIFY(!w.widget(0)->close());
            break;  // refused until the handler has run
        case 3:
            w.post(EventKind::CloseWindow);
            break;
    }
    QTRY_VERIFY(!w.isOpen());
    QVERIFY(openInHandler);
    // The row's events are appended to the common start. For the button row this gives
    // "OpenWindow:0 Accepted:19 CloseWindow:0".
    QCOMPARE(r.significant(), (QStringList{"OpenWindow:0"} + events).join(' '));
    // Once closed, the window has no top-level widget left, so widget(0) is null and must not be
    // dereferenced after a close.
    QCOMPARE(w.widget(0), nullptr);
    // Waited for separately because the closed handler may run after isOpen() has already turned
    // false.
    QTRY_COMPARE(closed, 1);
}

// close() called by the program closes directly: no CloseWindow event is logged, unlike a close
// request. The closed handler must still run, and exactly once.
void EventsTest::handlerThatClosesIsNotClosedTwice() {
    Fields f;
    rt::Window w(kWindow, f.refs());
    Recorder r;
    int closed = 0;
    r.then = [&](const rt::Event& e) {
        if (e.kind == EventKind::Accepted) {
            w.close();
            w.post(EventKind::Timer);  // ignored: the window is gone
        }
    };
    w.setClosedHandler([&] { ++closed; });
    QVERIFY(openAndSettle(w, r));
    w.post(EventKind::Accepted, kCloseButton);
    QTRY_COMPARE(closed, 1);
    // A second call of the closed handler would come from the event loop, so the loop has to run a
    // little longer before the count is compared again.
    QTest::qWait(20);
    QCOMPARE(closed, 1);
    QCOMPARE(r.significant(), QString("OpenWindow:0 Accepted:19"));
}

// A handler waiting in a nested loop (a called window, a box) may see its window closed
// meanwhile; the closed handler, which may destroy the window, waits until it returns.
void EventsTest::closedHandlerWaitsForARunningHandler() {
    Fields f;
    rt::Window w(kWindow, f.refs());
    Recorder r;
    bool inHandler = false;
    bool closedInHandler = false;
    int closed = 0;
    // The close fires on the first pass of the nested loop, while the loop itself ends only after
    // 30 ms. This leaves a stretch in which the window is closed and its handler is still running;
    // a closed handler called then would find `inHandler` true.
    r.then = [&](const rt::Event& e) {
        if (e.kind != EventKind::Accepted) return;
        inHandler = true;
        QEventLoop nested;
        QTimer::singleShot(0, [&] { w.close(); });
        QTimer::singleShot(30, &nested, &QEventLoop::quit);
        nested.exec();
        inHandler = false;
    };
    w.setClosedHandler([&] {
        ++closed;
        closedInHandler = inHandler;
    });
    QVERIFY(openAndSettle(w, r));
    w.post(EventKind::Accepted, kCloseButton);
    QTRY_COMPARE(closed, 1);
    QVERIFY(!closedInHandler);
}

void EventsTest::runModalReturnsAfterClose() {
    Fields f;
    rt::Window w(kWindow, f.refs());
    Recorder r;
    // Attached and opened by hand, without settling first, so OpenWindow is still to be delivered
    // when runModal() starts and has to arrive through the modal loop.
    r.attach(w);
    w.open();
    // The click must be scheduled beforehand, since runModal() does not return until the window is
    // closed. The timer fires inside the modal loop.
    QTimer::singleShot(20, [&] { QTest::mouseClick(w.widget(kCloseButton), Qt::LeftButton); });
    w.runModal();
    QVERIFY(!w.isOpen());
    QCOMPARE(r.significant(), QString("OpenWindow:0 Accepted:19 CloseWindow:0"));
    w.runModal();  // a closed window returns at once
}

// Covers both sides of a close: Accepted:2 is already queued when the window closes and is
// dropped, and Accepted:3 is posted afterwards and ignored. Neither reaches the log.
void EventsTest::closedWindowGetsNoMoreEvents() {
    Fields f;
    rt::Window w(kWindow, f.refs());
    Recorder r;
    QVERIFY(openAndSettle(w, r));
    w.post(EventKind::Accepted, 2);
    w.close();
    w.post(EventKind::Accepted, 3);
    QTest::qWait(20);
    QCOMPARE(r.significant(), QString("OpenWindow:0"));
}

void EventsTest::timerTicksUntilStopped() {
    Fields f;
    rt::Window w(kWindow, f.refs());
    Recorder r;
    QVERIFY(openAndSettle(w, r));
    // The interval counts hundredths of a second, so 2 means 20 ms. Passing 0 stops the timer.
    w.setTimer(2);  // 20 ms
    QTRY_VERIFY(r.events.count("Timer:0") >= 2);
    w.setTimer(0);
    // Lets a tick that was already under way arrive before the count is taken. The 80 ms wait
    // after it spans four intervals, enough for a timer that had not stopped to show itself.
    QTest::qWait(30);
    const qsizetype ticks = r.events.count("Timer:0");
    QTest::qWait(80);
    QCOMPARE(r.events.count("Timer:0"), ticks);
}

// An interval too long for the milliseconds Qt counts in is the longest it can hold, not a
// negative one that never starts.
void EventsTest::longTimerStillRuns() {
    Fields f;
    rt::Window w(kWindow, f.refs());
    Recorder r;
    QVERIFY(openAndSettle(w, r));
    // Qt only prints a warning when it is given a bad timer interval, so the warning itself is
    // turned into a test failure. It has to be set up before the setTimer() calls.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("[Tt]imer")));
    w.setTimer(std::numeric_limits<int>::max());
    // 214748365 times 10 ms is 2147483650, which is 3 more than the largest 32-bit int,
    // 2147483647. Multiplied without a limit it would turn negative.
    w.setTimer(214748365);  // just past the int range in milliseconds
    QCoreApplication::processEvents();
    QCOMPARE(r.events.count("Timer:0"), 0);
    w.setTimer(0);
}

// One page change yields two events for the sheet, control 11, and their order matters:
// TabChanging has to come before NewSelection.
void EventsTest::tabChangeIsTabChangingThenNewSelection() {
    Fields f;
    rt::Window w(kWindow, f.refs());
    Recorder r;
    QVERIFY(openAndSettle(w, r));
    qobject_cast<QTabWidget*>(w.widget(kSheet))->setCurrentIndex(1);
    QTRY_COMPARE(r.significant(), QString("OpenWindow:0 TabChanging:11 NewSelection:11"));
}

void EventsTest::regionReportsMouseMoves() {
    Fields f;
    rt::Window w(kWindow, f.refs());
    Recorder r;
    QVERIFY(openAndSettle(w, r));
    QWidget* region = w.widget(kRegion);
    // The event is built with no button held, so the region must report plain movement and not
    // just dragging. It is sent straight to the widget and does not depend on where the real
    // pointer is.
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), region->mapToGlobal(QPointF(3, 3)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(region, &move);
    QTRY_VERIFY(r.events.contains("RegionMouse:18"));

    // Only regions report the mouse: a text field it moves over does not.
    QWidget* name = w.widget(kName);
    QMouseEvent overName(QEvent::MouseMove, QPointF(3, 3), name->mapToGlobal(QPointF(3, 3)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(name, &overName);
    // Nothing can be waited for when the expected result is silence, so the queue gets 20 ms to
    // deliver a wrong report.
    QTest::qWait(20);
    QVERIFY(!r.events.contains(QStringLiteral("RegionMouse:%1").arg(int(kName))));
}

void EventsTest::focusIsSelected() {
    Fields f;
    rt::Window w(kWindow, f.refs());
    Recorder r;
    QVERIFY(openAndSettle(w, r));
    QWidget* top = w.widget(0);
    // Qt sends focus events only within the active window. Without activation focus() would merely
    // note the widget, and the Selected events would not come.
    top->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(top));
    w.focus(kNumber);
    QTRY_VERIFY(r.events.contains("Selected:9"));
    w.focus(kCloseButton);
    QTRY_VERIFY(r.events.contains("Selected:19"));
    QVERIFY(r.events.contains("GainFocus:0"));
}

// Leaving the field accepts it even though nothing was typed. Return accepts it in place, and
// leaving it afterwards must not accept it a second time.
void EventsTest::resultFieldIsAcceptedWhenLeftOrByReturn() {
    Fields f;
    rt::Window w(kWindow, f.refs());
    Recorder r;
    QVERIFY(openAndSettle(w, r));
    w.widget(0)->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.widget(0)));
    w.focus(kDayName);
    QTRY_VERIFY(r.events.contains("Selected:14"));
    w.focus(kName);
    QTRY_VERIFY(r.events.contains("Selected:23"));
    w.focus(kDayName);
    QTest::keyClick(w.widget(kDayName), Qt::Key_Return);
    w.focus(kName);  // already accepted by Return
    QTest::qWait(20);
    // significant() leaves out Selected events, which are in `events` but not in this text. The
    // two acceptances are the first departure and the Return; the second departure adds none.
    QCOMPARE(r.significant(), QString("OpenWindow:0 Accepted:14 Accepted:14"));
    // Leaving the window is no acceptance.
    w.focus(kDayName);
    // The third time the field is selected, after the two focus() calls above. Waiting for it
    // makes sure the field has the focus before it is taken away.
    QTRY_COMPARE(r.events.count("Selected:14"), 3);
    // Takes the focus away without giving it to another control, which stands in for the focus
    // leaving the window. The count therefore stays at 2.
    w.widget(kDayName)->clearFocus();
    QTest::qWait(20);
    QCOMPARE(r.events.count("Accepted:14"), 2);
}

void EventsTest::keysPressAFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Key and modifiers travel as plain ints and are cast back to the Qt types in the test. The
    // keypad Enter carries KeypadModifier, as a real keypad press does.
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void EventsTest::keysPressAFocusedButton() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Fields f;
    rt::Window w(kWindow, f.refs());
    Recorder r;
    QVERIFY(openAndSettle(w, r));
    w.widget(0)->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.widget(0)));
    w.focus(kCloseButton);
    // The key is sent only after the button has reported the focus, so that the log shows the
    // press of a focused button.
    QTRY_VERIFY(r.events.contains("Selected:19"));
    QTest::keyClick(w.widget(kCloseButton), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The button carries the close action: pressed once, it closes the window.
    QTRY_VERIFY(!w.isOpen());
    QCOMPARE(r.significant(), QString("OpenWindow:0 Accepted:19 CloseWindow:0"));
}

void EventsTest::keysAndRightClicksAreRecorded() {
    Fields f;
    rt::Window w(kWindow, f.refs());
    Recorder r;
    QVERIFY(openAndSettle(w, r));
    // The key code is shared by the whole program and earlier tests press keys, so it is cleared
    // to get a known start. It then holds the latest key or right click until the next reset.
    rt::resetKeyCode();
    QCOMPARE(rt::lastKeyCode(), 0);
    QTest::mouseClick(w.widget(kCloseButton), Qt::RightButton);
    QCOMPARE(rt::lastKeyCode(), rt::kRightMouse);
    QTest::keyClick(w.widget(kNumber), Qt::Key_F5);
    QCOMPARE(rt::lastKeyCode(), int(Qt::Key_F5));
    rt::resetKeyCode();
    QCOMPARE(rt::lastKeyCode(), 0);
    QVERIFY(w.isOpen());  // a right click is no click of the button
}

void EventsTest::beepsAreCounted() {
    // The counter runs on for the whole program, so only the difference is compared. beep(64) adds
    // one like the plain call, whatever its argument.
    const int before = rt::beepCount();
    rt::beep();
    rt::beep(64);
    QCOMPARE(rt::beepCount(), before + 2);
}

// Positions and sizes are in dialog units, which are converted to pixels and back. Odd numbers
// would expose rounding that loses a unit on the way, and negative positions rounding that goes
// the wrong way below zero.
void EventsTest::geometryRoundTrips_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::newRow("defined size elsewhere") << 40 << 30 << 280 << 160;
    QTest::newRow("larger") << 10 << 12 << 391 << 241;
    QTest::newRow("odd units") << 7 << 9 << 123 << 77;
    QTest::newRow("partly off the left and top") << -20 << -5 << 200 << 100;
}

void EventsTest::geometryRoundTrips() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, w);
    QFETCH(int, h);
    Fields f;
    rt::Window win(kWindow, f.refs());
    Recorder r;
    QVERIFY(openAndSettle(win, r));
    const rt::Geometry g{x, y, w, h};
    win.setGeometry(g);
    QTRY_COMPARE(win.geometry(), g);
    auto* window = qobject_cast<QMainWindow*>(win.widget(0));
    // Width and height describe the central widget, not the whole main window: 280 by 160 units is
    // the room left for the controls.
    QTRY_COMPARE(window->centralWidget()->size(), win.dialogUnits().toPixels(QSize(w, h)));
}

// Placements far past any screen reach Qt cut to what it can hold, on the side they were
// asked for, instead of wrapping round; no size exceeds all the screens together.
void EventsTest::farPlacementKeepsItsSign_data() {
    // A Geometry can be a column type only because of the Q_DECLARE_METATYPE at the top; QFETCH
    // needs it as well.
    QTest::addColumn<rt::Geometry>("g");
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    QTest::newRow("far right and below, huge") << rt::Geometry{kMax, kMax, kMax, kMax};
    QTest::newRow("far left and above") << rt::Geometry{kMin, kMin, 200, 100};
    // Mixes the signs so that each axis is shown to be limited on its own: x must stay negative
    // while y stays positive.
    QTest::newRow("past the right, far left") << rt::Geometry{kMin, kMax, kMax, 100};
}

void EventsTest::farPlacementKeepsItsSign() {
    QFETCH(rt::Geometry, g);
    Fields f;
    rt::Window win(kWindow, f.refs());
    Recorder r;
    QVERIFY(openAndSettle(win, r));
    win.setGeometry(g);
    QCoreApplication::processEvents();
    const QRect placed = win.widget(0)->geometry();
    // A product that wrapped round would typically land on the opposite side, so comparing signs
    // is enough and no exact pixel limit has to be written here.
    QVERIFY2((placed.x() > 0) == (g.x > 0), qPrintable(QString::number(placed.x())));
    QVERIFY2((placed.y() > 0) == (g.y > 0), qPrintable(QString::number(placed.y())));
    // virtualSize() spans all screens of the desktop together, not just the one the window is on.
    const QSize screens = win.widget(0)->screen()->virtualSize();
    QVERIFY(placed.width() > 0 && placed.width() <= screens.width());
    QVERIFY(placed.height() > 0 && placed.height() <= screens.height());
    // What it reads back is where it stands, not the numbers it was asked for.
    const rt::Geometry back = win.geometry();
    QVERIFY(back.x != g.x);
    QVERIFY((back.x > 0) == (g.x > 0));
}

void EventsTest::maximiseKeepsTheNormalPlacement() {
    Fields f;
    rt::Window win(kWindow, f.refs());
    Recorder r;
    QVERIFY(openAndSettle(win, r));
    const rt::Geometry g{30, 20, 200, 120};
    win.setGeometry(g);
    QTRY_COMPARE(win.geometry(), g);
    QVERIFY(!win.maximized());
    win.setMaximized(true);
    QTRY_VERIFY(win.maximized());
    // The maximised state may be reported before the window has grown. Waiting for the real width
    // makes the next check meaningful: geometry() still gives the normal placement although the
    // window is now larger.
    QTRY_VERIFY(win.widget(0)->width() > win.dialogUnits().toPixelsX(200));
    QCOMPARE(win.geometry(), g);
    QTRY_VERIFY(r.events.contains("Resized:0"));
    // Saving a placement restores the window and reads it at once, with no event between.
    win.setMaximized(false);
    QVERIFY(!win.maximized());
    QCOMPARE(win.geometry(), g);
    // The widget itself may shrink later than the state changes. Once it has, geometry() is read
    // again to show that the late resize did not disturb the stored placement.
    QTRY_COMPARE(win.widget(0)->width(), win.dialogUnits().toPixelsX(200));
    QCOMPARE(win.geometry(), g);
    QVERIFY(!win.minimized());
    // A minimised window stays minimised when maximised is turned off.
    win.widget(0)->showMinimized();
    QTRY_VERIFY(win.minimized());
    // Turning maximised off applies to a maximised window only and does not bring a minimised one
    // back. Turning it on does end the minimised state, as the checks below show.
    win.setMaximized(false);
    QVERIFY(win.minimized());
    QCOMPARE(win.geometry(), g);
    win.setMaximized(true);
    QVERIFY(!win.minimized());
    QVERIFY(win.maximized());
    QVERIFY(win.resizable());
    QVERIFY(!win.acceptAll());
}

// A window manager may answer a request to maximise by first reporting the window normal
// (a state it read before handling the request), then moving and sizing it to fill the
// screen, and only then reporting it maximised. That placement is the maximised one.
void EventsTest::maximiseReportedLateKeepsTheNormalPlacement() {
    Fields f;
    rt::Window win(kWindow, f.refs());
    Recorder r;
    QVERIFY(openAndSettle(win, r));
    const rt::Geometry g{30, 20, 200, 120};
    win.setGeometry(g);
    QTRY_COMPARE(win.geometry(), g);
    QWidget* top = win.widget(0);
    win.setMaximized(true);
    // overrideWindowState() changes the state the widget believes in and sends the change event at
    // once, without asking the platform. This plays the window manager's early "normal" report in
    // a fixed order.
    top->overrideWindowState(Qt::WindowNoState);
    top->setGeometry(top->screen()->availableGeometry());
    QCOMPARE(top->geometry(), top->screen()->availableGeometry());
    // The critical moment: the widget says it is normal and already fills the screen. The window
    // must remember that maximising was requested, or it would store the screen's size as its
    // normal placement and lose {30, 20, 200, 120}.
    QCOMPARE(win.geometry(), g);
    top->overrideWindowState(Qt::WindowMaximized);
    QVERIFY(win.maximized());
    QCOMPARE(win.geometry(), g);
    QTest::qWait(50);  // whatever the platform still had to report
    QVERIFY(win.maximized());
    QCOMPARE(win.geometry(), g);
    // Restored by the user, through the window manager, it takes the normal placement again
    // and follows the user's moves.
    top->windowHandle()->setWindowStates(Qt::WindowNoState);
    QTRY_VERIFY(!win.maximized());
    QTRY_COMPARE(top->width(), win.dialogUnits().toPixelsX(g.w));
    QCOMPARE(win.geometry(), g);
    top->move(top->pos() + QPoint(40, 30));
    // The move is in pixels and x in dialog units, so only growth is checked. It proves that
    // position tracking has resumed after the restore.
    QTRY_VERIFY(win.geometry().x > g.x);
}

void EventsTest::fixedWindowOnlyMoves() {
    rt::Window win(kFixedWindow, {});
    Recorder r;
    QVERIFY(openAndSettle(win, r));
    QVERIFY(!win.resizable());
    QCOMPARE(win.geometry().w, kFixedWindow.w);
    // Only the position of the request counts: 50, 40 is taken, while 300 by 200 is dropped in
    // favour of the defined size.
    win.setGeometry({50, 40, 300, 200});
    QTRY_COMPARE(win.geometry(), (rt::Geometry{50, 40, kFixedWindow.w, kFixedWindow.h}));
}

void EventsTest::definitionCanOpenMaximised() {
    rt::Window win(kMaximizedWindow, {});
    Recorder r;
    QVERIFY(openAndSettle(win, r));
    QTRY_VERIFY(win.maximized());
    QCOMPARE(win.geometry().w, kMaximizedWindow.w);  // the normal placement is the defined one
    // The window was never shown at its normal size, so the width it returns to can only come from
    // the definition.
    win.setMaximized(false);
    QTRY_COMPARE(win.widget(0)->width(), win.dialogUnits().toPixelsX(kMaximizedWindow.w));
}

void EventsTest::printSetupOpensThePrintDialog_data() {
    QTest::addColumn<bool>("closeWindow");  // while the dialog is open, else cancel it
    QTest::addColumn<QString>("events");
    // The test writes "dialog closing" into the same log as a marker. Timer:0 after it shows that
    // the event posted during the dialog was held and then delivered; in the other row the window
    // is gone, so the event is dropped.
    QTest::newRow("cancelled") << false << "OpenWindow:0 Accepted:28 dialog closing Timer:0";
    QTest::newRow("window closed under it") << true << "OpenWindow:0 Accepted:28 dialog closing";
}

void EventsTest::printSetupOpensThePrintDialog() {
    QFETCH(bool, closeWindow);
    QFETCH(QString, events);
    Fields f;
    rt::Window w(kWindow, f.refs());
    Recorder r;
    QVERIFY(openAndSettle(w, r));
    QString dialogClass, okText;
    // The dialog runs its own loop; events of its window wait until it is done.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogClass = modal->metaObject()->className();
            if (auto* buttons = modal->findChild<QDialogButtonBox*>())
                okText = buttons->button(QDialogButtonBox::Ok)->text();
            // Posted while the dialog is open, then given 20 ms. Delivered too early, Timer:0
            // would stand before the marker in the log.
            w.post(EventKind::Timer);
            QTest::qWait(20);
            r.events << "dialog closing";
            poll.stop();
            // Closing the owner must end the dialog as well; the final check that no modal widget
            // is active covers this path too.
            if (closeWindow)
                w.close();
            else
                qobject_cast<QDialog*>(modal)->reject();
        }
    });
    poll.start(10);
    w.action(kPrintItem)->trigger();
    QTRY_VERIFY(r.events.contains("dialog closing"));
    QTest::qWait(30);
    QCOMPARE(dialogClass, QString("QPrintDialog"));
    QCOMPARE(okText, QString("OK"));  // it chooses the printer; it prints nothing
    QCOMPARE(r.significant(), events);
    QCOMPARE(w.isOpen(), !closeWindow);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// Return presses the default button, unless a spin box or an entry takes it to commit.
void EventsTest::returnPressesTheDefaultButtonOutsideFields() {
    // Controls are numbered from 1 by their place in this array: spin box 1, entry 2, "Other" 3
    // and "OK" 4. Reordering them changes the numbers used below.
    static constexpr std::array<rt::ControlDef, 4> controls = {{
        {.kind = rt::ControlKind::Spin, .x = 10, .y = 10, .picture = "N3"},
        {.kind = rt::ControlKind::Entry, .x = 10, .y = 30, .picture = "S5"},
        {.kind = rt::ControlKind::Button, .x = 60, .y = 10, .text = "Other"},
        {.kind = rt::ControlKind::Button, .x = 60, .y = 30, .text = "OK", .isDefault = true},
    }};
    static constexpr rt::WindowDef def{.module = "tests",
                                       .name = "DEFAULT$WINDOW",
                                       .title = "Default",
                                       .w = 100,
                                       .h = 50,
                                       .controls = controls};
    std::int16_t number = 5;
    rt::FixedText<5> text("ab");
    // One reference per control, in the same order as the definitions. The buttons have no
    // variable behind them and get empty ones.
    rt::Window w(def, {&number, &text, {}, {}});
    Recorder r;
    QVERIFY(openAndSettle(w, r));
    w.widget(0)->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.widget(0)));
    QVERIFY(qobject_cast<QPushButton*>(w.widget(4))->isDefault());
    QVERIFY(!qobject_cast<QPushButton*>(w.widget(3))->isDefault());

    // Both kinds of field must use up the Return themselves. If one let it through, the default
    // button would be pressed and Accepted:4 would appear.
    for (const int field : {1, 2}) {
        w.focus(field);
        QTest::keyClick(w.widget(field), Qt::Key_Return);
    }
    QTest::qWait(20);
    QVERIFY2(!r.events.contains("Accepted:4"), qPrintable(r.significant()));

    // The focus on the window itself, outside every control.
    w.widget(0)->setFocus();
    QTest::keyClick(w.widget(0), Qt::Key_Return);
    QTRY_VERIFY(r.events.contains("Accepted:4"));
    QVERIFY(!r.events.contains("Accepted:3"));
}

// Creates the application object that widgets need and runs the test class. The moc file is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(EventsTest)
#include "events_test.moc"
