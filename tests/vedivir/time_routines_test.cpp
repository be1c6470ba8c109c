// The time routines window as the user sees it: values are read from the widgets' text and
// compared with the expected value formatted through the control's own picture; where a
// picture shows less than the field holds (T6 drops the hundredths), the bound value is
// read too. The clock is fixed at Monday 12 February 1996, 14:05:09.37.

#include <algorithm>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "routine_window.h"
#include "runtime/civil_date.h"
#include "runtime/clock.h"
#include "runtime/ini_file.h"
#include "runtime/picture.h"
#include "runtime/window.h"
#include "windows.h"
#include "windows/time_routines.h"

namespace {

using support::asShown;
using support::def;
using support::drain;
using support::pictureOf;
using support::shown;
using support::showPageOf;
using support::spin;
using support::spinBy;

using vedivir::defs::kTimeRoutines;

// Dates are counted in days, so a distance between two of them is a plain difference, as in
// kLowDate.
constexpr std::int32_t kToday = 71268;        // Monday 12 February 1996
// A time is the number of hundredths since midnight plus 1: 14 x 360000 + 5 x 6000 + 9 x 100 + 37
// + 1 = 5070938. Midnight is therefore 1, and tests that take a time apart subtract 1 first.
constexpr std::int32_t kNow = 5070938;        // 14:05:09.37
constexpr std::int32_t kLowDate = 69968;      // 22 July 1992: today - 1300
// 39999 hundredths after midnight, which is 399.99 seconds. The 99 hundredths do not show in a T6
// text, so a step that lost them would be seen in the bound value alone.
constexpr std::int32_t kLowTime = 40000;      // 00:06:39.99
// The start values of the four part fields, 10, 12, 43 and 25, put together with the added 1.
constexpr std::int32_t kFromParts = 3676326;  // 10:12:43.25

// Controls, by the names the definition gives them.
constexpr int kTimeIn = rt::controlNumber(kTimeRoutines, "TimeIn");
// These numbers are looked up while compiling, so the tests follow the definition when controls
// are renumbered; definitionTable is the place that fixes actual numbers.
constexpr int kStdTime = rt::controlNumber(kTimeRoutines, "StdTime");
constexpr int kDosShort = rt::controlNumber(kTimeRoutines, "DosShort");
constexpr int kSheet = rt::controlNumber(kTimeRoutines, "Sheet");
constexpr int kTimeValid = rt::controlNumber(kTimeRoutines, "TimeValid");
constexpr int kIsAM = rt::controlNumber(kTimeRoutines, "IsAM");
constexpr int kIsPM = rt::controlNumber(kTimeRoutines, "IsPM");
constexpr int kDosResult = rt::controlNumber(kTimeRoutines, "DosResult");
constexpr int kFromDos = rt::controlNumber(kTimeRoutines, "FromDos");
constexpr int kHrsIn = rt::controlNumber(kTimeRoutines, "HrsIn");
constexpr int kMinsIn = rt::controlNumber(kTimeRoutines, "MinsIn");
constexpr int kSecsIn = rt::controlNumber(kTimeRoutines, "SecsIn");
constexpr int kHundIn = rt::controlNumber(kTimeRoutines, "HundIn");
// The ending tells the control from the constant kFromParts, which is the expected time. In the
// same way kLowDateIn and kLowTimeIn are controls, kLowDate and kLowTime values.
constexpr int kFromPartsResult = rt::controlNumber(kTimeRoutines, "FromParts");
constexpr int kHighDate = rt::controlNumber(kTimeRoutines, "HighDate");
constexpr int kLowDateIn = rt::controlNumber(kTimeRoutines, "LowDate");
constexpr int kLowTimeIn = rt::controlNumber(kTimeRoutines, "LowTime");
constexpr int kHighTime = rt::controlNumber(kTimeRoutines, "HighTime");
constexpr int kElapsed = rt::controlNumber(kTimeRoutines, "Elapsed");
constexpr int kSpan = rt::controlNumber(kTimeRoutines, "Span");
constexpr int kHours = rt::controlNumber(kTimeRoutines, "Hours");
constexpr int kMinutes = rt::controlNumber(kTimeRoutines, "Minutes");
constexpr int kSeconds = rt::controlNumber(kTimeRoutines, "Seconds");
constexpr int kHundreds = rt::controlNumber(kTimeRoutines, "Hundreds");
constexpr int kClose = rt::controlNumber(kTimeRoutines, "Close");

// The spin boxes a user can change. snapshot reads these two lists and no others, so a control
// missing from both can change without any test here noticing it.
const int kInputs[] = {kTimeIn, kStdTime,  kDosShort,  kHrsIn,     kMinsIn,  kSecsIn,
                       kHundIn, kHighDate, kLowDateIn, kLowTimeIn, kHighTime};
// The read-only fields the program fills. kElapsed among them is a text, which is why snapshot
// does not count on a number for each.
const int kResults[] = {kTimeValid, kIsAM, kIsPM,  kDosResult, kFromDos, kFromPartsResult,
                        kElapsed,   kSpan, kHours, kMinutes,   kSeconds, kHundreds};

// A spin box does its editing in a line edit of its own, and Qt's accessor for that is protected,
// so it is found as a child. Plain line edits are returned as they are, and a control that is
// neither gives null.
QLineEdit* editOf(const rt::Window& w, int control) {
    QWidget* widget = w.widget(control);
    if (auto* box = qobject_cast<QAbstractSpinBox*>(widget)) return box->findChild<QLineEdit*>();
    return qobject_cast<QLineEdit*>(widget);
}

// Every bound control's text and value, to see what an event changed.
struct Snapshot {
    // Kept beside the values because the two can differ: a T6 text stays the same when just the
    // hundredths change, and a text result has no number at all.
    QMap<int, QString> texts;
    QMap<int, std::int64_t> values;
};

Snapshot snapshot(const rt::Window& w) {
    Snapshot s;
    for (const int n : kInputs) {
        s.texts[n] = shown(w, n);
        // -1 marks an input without a value. It lies below every input's range, so gaining or
        // losing a value shows up as a change.
        s.values[n] = w.value(n).value_or(-1);
    }
    for (const int n : kResults) {
        s.texts[n] = shown(w, n);
        // A result without a number gets no entry here and is compared by its text alone.
        if (const auto v = w.value(n)) s.values[n] = *v;
    }
    return s;
}

// The controls whose text or value differ.
std::set<int> changed(const Snapshot& a, const Snapshot& b) {
    // One set for both maps, so a control whose text and value both changed is listed once. Keys
    // are taken from the first snapshot; a key missing in the second reads as an empty text or 0.
    std::set<int> out;
    for (auto it = a.texts.begin(); it != a.texts.end(); ++it)
        if (b.texts.value(it.key()) != it.value()) out.insert(it.key());
    for (auto it = a.values.begin(); it != a.values.end(); ++it)
        if (b.values.value(it.key()) != it.value()) out.insert(it.key());
    return out;
}

// Gives the control numbers for a failure message, with blanks between them.
QString list(const std::set<int>& controls) {
    QStringList out;
    for (const int n : controls) out << QString::number(n);
    return out.join(u' ');
}

}  // namespace

// Each test opens its own window on the fixed clock, changes inputs by spinBy or by typing, and
// reads texts and bound values back. windows_ keeps track of what was opened, so that cleanup can
// close it whatever the test did.
class TimeRoutinesTest : public QObject {
    Q_OBJECT

    support::OpenedWindows windows_;

    // Passes the function that makes the window, not a finished window, together with the name the
    // window is known by.
    rt::Window& openWindow() {
        return windows_.open(vedivir::makeTimeRoutines, "TIMEROUTINES$WINDOW");
    }

    // Needed by the tests that send keys or set the focus; those that work through spinBy do
    // without it. A failure in here leaves this helper, not the test that called it.
    static void activate(const rt::Window& w) {
        w.widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.widget()));
    }

  private slots:
    void initTestCase() { QVERIFY(support::OpenedWindows::settingsReady()); }

    // The clock is set before any window exists, because the start values come from it when the
    // window opens.
    void init() { rt::setFixedClock(rt::Moment{kToday, kNow}); }

    // Windows go first, so none of them is still open when the real clock comes back.
    void cleanup() {
        windows_.closeAll();
        rt::setFixedClock(std::nullopt);
    }

    void definitionTable() {
        QCOMPARE(kTimeRoutines.controls.size(), std::size_t{78});
        // The title is passed with its length and so needs no closing zero.
        QCOMPARE(QString::fromLatin1(kTimeRoutines.title.data(), kTimeRoutines.title.size()),
                 QStringLiteral("Test Time Routines"));
        QCOMPARE(kTimeRoutines.w, 326);
        QCOMPARE(kTimeRoutines.h, 193);
        // Every control lies on the page whose tab precedes it, except the inputs above the
        // sheet and the Close button below it.
        int page = 0;
        // Collects the tab numbers on the way, to be compared with the fixed list after the loop.
        QList<int> tabs;
        // The walk relies on the order of the definition: a tab becomes the current page, and the
        // controls after it must name it as parent until the next tab. With tabs at 8 and 24,
        // controls 9 to 23 belong to page 8.
        for (int n = 1; n <= 78; ++n) {
            const int parent = def(kTimeRoutines, n).parent;
            if (def(kTimeRoutines, n).kind == rt::ControlKind::Tab) {
                QCOMPARE(parent, kSheet);
                page = n;
                tabs << n;
            } else if (n <= kSheet || n == kClose) {
                // Parent 0 means the control lies on the window itself.
                QCOMPARE(parent, 0);
            } else {
                // The control's number goes into the message, since one line checks many controls.
                QVERIFY2(parent == page, qPrintable(QString::number(n)));
            }
        }
        QCOMPARE(tabs, (QList<int>{8, 24, 36, 50, 64}));
        QVERIFY(def(kTimeRoutines, kClose).isDefault);
    }

    // The spin boxes' pictures, ranges and steps as they behave: one step from the value
    // after opening, and the ends of the range.
    void spinBoxesStepWithinTheirRanges_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("step");
        QTest::addColumn<qint64>("low");
        QTest::addColumn<qint64>("high");
        QTest::addColumn<QString>("tip");
        // The range 1 to 8640000 is the whole day, 00:00:00.00 to 23:59:59.99. A step of 6000 is
        // one minute; the 1000 of LowTime and HighTime is ten seconds.
        QTest::newRow("TimeIn") << int(kTimeIn) << 6000 << qint64(1) << qint64(8640000)
                                << "Long containing the time to check in standard format.";
        QTest::newRow("StdTime") << int(kStdTime) << 6000 << qint64(1) << qint64(8640000)
                                 << "Time in standard format.";
        // The whole range of an unsigned 16-bit number. One step is one unit of the packed time,
        // which stands for two seconds.
        QTest::newRow("DosShort") << int(kDosShort) << 1 << qint64(0) << qint64(65535)
                                  << "UShort containing the DOS time.";
        // The part fields begin at 1, not 0, so typing 0 is out of range for them;
        // badInputIsRejected uses that for SecsIn.
        QTest::newRow("HrsIn") << int(kHrsIn) << 1 << qint64(1) << qint64(23) << "Hours";
        QTest::newRow("MinsIn") << int(kMinsIn) << 1 << qint64(1) << qint64(59) << "Minutes";
        QTest::newRow("SecsIn") << int(kSecsIn) << 1 << qint64(1) << qint64(59) << "Seconds";
        QTest::newRow("HundIn") << int(kHundIn) << 1 << qint64(1) << qint64(99)
                                << "Hundreths of second.";
        // 109211 is 31 December 2099 and 50000 is 20 November 1937, counted from the 71268 of the
        // fixed day. The dates rejected further down lie one day outside each end.
        QTest::newRow("HighDate") << int(kHighDate) << 1 << qint64(50000) << qint64(109211)
                                  << "End date in standard format.";
        QTest::newRow("LowDate") << int(kLowDateIn) << 1 << qint64(50000) << qint64(109211)
                                 << "Start Date in Standard Format.";
        QTest::newRow("LowTime") << int(kLowTimeIn) << 1000 << qint64(1) << qint64(8640000)
                                 << "Start time in standard format.";
        QTest::newRow("HighTime") << int(kHighTime) << 1000 << qint64(1) << qint64(8640000)
                                  << "End time in standard format.";
    }

    void spinBoxesStepWithinTheirRanges() {
        QFETCH(int, control);
        QFETCH(int, step);
        QFETCH(qint64, low);
        QFETCH(qint64, high);
        QFETCH(QString, tip);
        rt::Window& w = openWindow();
        QCOMPARE(w.widget(control)->toolTip(), tip);
        // Taken from the opened window, because the start value differs from field to field: the
        // current time, 33290, 10 and so on.
        const std::int64_t start = *w.value(control);
        spinBy(w, control, 1);
        QCOMPARE(*w.value(control), start + step);  // the hundredths a T6 text hides are kept
        QCOMPARE(shown(w, control), asShown(kTimeRoutines, control, start + step));
        // Far more steps than any of the ranges holds, so the box must stop exactly at its upper
        // end, even where the range is no whole number of steps.
        spinBy(w, control, 100000000);
        QCOMPARE(*w.value(control), high);
        // Starts from the upper end, so it crosses the whole range to the lower one.
        spinBy(w, control, -100000000);
        // Midnight too, the first time of the day, is a time the field holds and shows.
        QCOMPARE(*w.value(control), low);
        QCOMPARE(shown(w, control), asShown(kTimeRoutines, control, low));
        // Guards against a picture that shows the lowest value as blank, in which case the
        // comparison with asShown would hold for two blank texts.
        QVERIFY(!shown(w, control).trimmed().isEmpty());
    }

    void openedOnTheFixedClock_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<qint64>("value");  // -1: a text
        // Numbers in one list, with the expected text formed from each by asShown; the elapsed
        // text has no number and is added after the loop.
        const struct {
            const char* name;
            int control;
            std::int64_t value;
        } numbers[] = {
            {"TimeIn", kTimeIn, kNow},
            {"StdTime", kStdTime, kNow},
            {"DosShort", kDosShort, 33290},
            {"TimeValid", kTimeValid, 0},
            {"AM", kIsAM, 0},
            {"PM", kIsPM, 1},
            {"DOS time of 14:05:09", kDosResult, 14 << 11 | 5 << 5 | 4},
            {"time of DOS 33290, 16:16:20", kFromDos, 5858001},
            {"HrsIn", kHrsIn, 10},
            {"MinsIn", kMinsIn, 12},
            {"SecsIn", kSecsIn, 43},
            {"HundIn", kHundIn, 25},
            {"time from parts", kFromPartsResult, kFromParts},
            {"HighDate", kHighDate, kToday},
            {"LowDate", kLowDateIn, kLowDate},
            {"LowTime", kLowTimeIn, kLowTime},
            {"HighTime", kHighTime, kNow},
            {"span held at the 32-bit limit", kSpan, 2147483647},
            {"hours", kHours, 14},
            {"minutes", kMinutes, 5},
            {"seconds", kSeconds, 9},
            {"hundredths", kHundreds, 37},
        };
        // The number is used twice: formatted for the text comparison and kept as it is for the
        // bound value. For DOS 33290 = 16 x 2048 + 16 x 32 + 10, the ten two-second units are 20
        // seconds, so the time 16:16:20 is 5858001. In the other direction the 9 seconds of
        // 14:05:09 become 4 units and the odd second is lost.
        for (const auto& row : numbers)
            QTest::newRow(row.name) << row.control << asShown(kTimeRoutines, row.control, row.value)
                                    << qint64(row.value);
        // 1300 days less 00:06:39.99 plus 14:05:09.37: 31213 hours, 58 minutes, 29.38 seconds.
        QTest::newRow("elapsed") << int(kElapsed)
                                 << asShown(kTimeRoutines, kElapsed,
                                            "31213 Hours, 58 Minutes, 29 Seconds")
                                 << qint64(-1);
    }

    void openedOnTheFixedClock() {
        QFETCH(int, control);
        QFETCH(QString, expected);
        QFETCH(qint64, value);
        rt::Window& w = openWindow();
        // The controls of the other pages are hidden, so the page comes to the front before
        // visibility is checked.
        showPageOf(w, control);
        QVERIFY(w.widget(control)->isVisible());
        QCOMPARE(shown(w, control), expected);
        // The text row carries -1 and has no bound number, so the optional must not be read for
        // it.
        if (value >= 0) QCOMPARE(*w.value(control), value);
    }

    // The substituted font is wider than the one the sizes were chosen for: every spin box
    // and result field must still show its whole value.
    void fieldsShowTheirWholeValue() {
        // Works without showing each page: the widths are read from the widgets whether or not
        // their page is in front.
        rt::Window& w = openWindow();
        for (const int n : kInputs) {
            // A spin box's size hint allows for its buttons and its longest value, so comparing
            // widths covers the whole range and not just the value shown now.
            auto* box = spin(w, n);
            QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(QString::number(n)));
        }
        for (const int n : kResults) {
            auto* edit = qobject_cast<QLineEdit*>(w.widget(n));
            // A result that is no line edit ends the test here, before the pointer is used.
            QVERIFY(edit);
            QVERIFY(edit->isReadOnly());
            const int frame =
                edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
            // What is left for the text inside the frame on both sides, less four more pixels. The
            // text below is trimmed, as the blanks that fill a field need not be visible.
            const int room = edit->width() - 2 * frame - 4;
            QVERIFY2(edit->fontMetrics().horizontalAdvance(edit->text().trimmed()) <= room,
                     qPrintable(QString::number(n)));
        }
    }

    // The rows of the recompute table: a change of an input touches its own results and no
    // other control.
    void eachInputRecomputesItsResultsOnly_data() {
        QTest::addColumn<int>("input");
        QTest::addColumn<QList<int>>("results");
        // TimeIn feeds two groups: the checks of the time and its four parts. The remaining inputs
        // feed one or two results each.
        const QList<int> ofTimeIn{kTimeValid, kIsAM, kIsPM, kHours, kMinutes, kSeconds, kHundreds};
        const QList<int> ofParts{kFromPartsResult};
        // Both dates and both times go into the same two results, the elapsed text and the span.
        const QList<int> ofSpan{kElapsed, kSpan};
        QTest::newRow("TimeIn") << int(kTimeIn) << ofTimeIn;
        QTest::newRow("StdTime") << int(kStdTime) << QList<int>{kDosResult};
        QTest::newRow("DosShort") << int(kDosShort) << QList<int>{kFromDos};
        QTest::newRow("HrsIn") << int(kHrsIn) << ofParts;
        QTest::newRow("MinsIn") << int(kMinsIn) << ofParts;
        QTest::newRow("SecsIn") << int(kSecsIn) << ofParts;
        QTest::newRow("HundIn") << int(kHundIn) << ofParts;
        QTest::newRow("HighDate") << int(kHighDate) << ofSpan;
        QTest::newRow("LowDate") << int(kLowDateIn) << ofSpan;
        QTest::newRow("LowTime") << int(kLowTimeIn) << ofSpan;
        QTest::newRow("HighTime") << int(kHighTime) << ofSpan;
    }

    // Takes a snapshot, moves one input and compares. The changed controls must be a subset of the
    // input and its listed results, with the input itself and at least one result among them. Not
    // every listed result has to move: two minutes off TimeIn leave it in the afternoon, so AM and
    // PM stay.
    void eachInputRecomputesItsResultsOnly() {
        QFETCH(int, input);
        QFETCH(QList<int>, results);
        rt::Window& w = openWindow();
        // A span short enough to show its change in every digit.
        spinBy(w, kLowDateIn, 1300);
        // LowDate is now the same day as HighDate. With the 1300 days of the start the span stands
        // at the 32-bit limit, and a small change of an input would not move it.
        const Snapshot before = snapshot(w);
        // Down by two steps: moves every result, the DosTime's two-second seconds included.
        spinBy(w, input, -2);
        const std::set<int> moved = changed(before, snapshot(w));
        // std::includes needs both ranges in ascending order, which a std::set gives whatever the
        // order of the row's list.
        std::set<int> allowed(results.begin(), results.end());
        allowed.insert(input);
        QVERIFY2(std::includes(allowed.begin(), allowed.end(), moved.begin(), moved.end()),
                 qPrintable(QStringLiteral("changed: ") + list(moved)));
        QVERIFY2(moved.count(input) == 1, "the input itself moved");
        QVERIFY2(moved.size() > 1, "a result followed the input");
    }

    void hrsIn23AndHundIn99() {
        rt::Window& w = openWindow();
        showPageOf(w, kHrsIn);
        // From the start values: 10 + 13 = 23 and 25 + 74 = 99, the upper ends of both fields.
        spinBy(w, kHrsIn, 13);
        spinBy(w, kHundIn, 74);
        QCOMPARE(shown(w, kHrsIn), asShown(kTimeRoutines, kHrsIn, 23));
        QCOMPARE(shown(w, kHundIn), asShown(kTimeRoutines, kHundIn, 99));
        // 23 x 360000 + 12 x 6000 + 43 x 100 + 99 + 1 = 8356400.
        QCOMPARE(*w.value(kFromPartsResult), 8356400);  // 23:12:43.99
        QCOMPARE(shown(w, kFromPartsResult), asShown(kTimeRoutines, kFromPartsResult, 8356400));
        // The picture drops the 99 hundredths and does not round them up to the next second.
        QCOMPARE(shown(w, kFromPartsResult), QStringLiteral("11:12:43PM"));
    }

    // Typed, or spun by a number of steps; midnight (1) is a time like any other.
    void timeInBeforeNoon_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("steps");
        QTest::addColumn<qint64>("expected");
        // 126 steps of a minute are 2 hours and 6 minutes, which takes 14:05:09.37 to 11:59:09.37,
        // just before noon.
        QTest::newRow("spun down") << QString() << -126 << qint64(kNow - 126 * 6000);
        // The terms give the hundredths since midnight, and the last 1 is the offset by which
        // midnight itself is 1.
        QTest::newRow("typed") << QStringLiteral("9:30:15.50") << 0
                               << qint64(((9 * 60 + 30) * 60 + 15) * 100 + 50 + 1);
        QTest::newRow("midnight typed") << QStringLiteral("12:00:00AM") << 0 << qint64(1);
        QTest::newRow("spun down to midnight") << QString() << -100000000 << qint64(1);
    }

    void timeInBeforeNoon() {
        QFETCH(QString, typed);
        QFETCH(int, steps);
        QFETCH(qint64, expected);
        rt::Window& w = openWindow();
        // The window opens in the afternoon, so the later checks see both flags change over.
        QCOMPARE(shown(w, kIsAM), asShown(kTimeRoutines, kIsAM, 0));
        QCOMPARE(shown(w, kIsPM), asShown(kTimeRoutines, kIsPM, 1));
        if (!typed.isEmpty()) {
            activate(w);
            spin(w, kTimeIn)->setFocus();
            // setText replaces the whole text of the inner line edit; Return on the spin box then
            // commits it.
            editOf(w, kTimeIn)->setText(typed);
            QTest::keyClick(spin(w, kTimeIn), Qt::Key_Return);
            drain();
        } else {
            spinBy(w, kTimeIn, steps);
        }
        QCOMPARE(*w.value(kTimeIn), expected);
        QCOMPARE(shown(w, kIsAM), asShown(kTimeRoutines, kIsAM, 1));
        QCOMPARE(shown(w, kIsPM), asShown(kTimeRoutines, kIsPM, 0));
        QCOMPARE(shown(w, kTimeValid), asShown(kTimeRoutines, kTimeValid, 0));
        // Page 4 shows the parts of the new time as soon as it is shown.
        showPageOf(w, kHours);
        // Back to hundredths since midnight. For the spun row that is 4314937, which gives 11
        // hours, 59 minutes, 9 seconds and 37 hundredths; for midnight all four parts are 0.
        const std::int64_t t = expected - 1;
        QCOMPARE(shown(w, kHours), asShown(kTimeRoutines, kHours, t / 360000));
        QCOMPARE(shown(w, kMinutes), asShown(kTimeRoutines, kMinutes, t / 6000 % 60));
        QCOMPARE(shown(w, kSeconds), asShown(kTimeRoutines, kSeconds, t / 100 % 60));
        QCOMPARE(shown(w, kHundreds), asShown(kTimeRoutines, kHundreds, t % 100));
        QVERIFY(w.widget(kHours)->isVisible());
        QCOMPARE(shown(w, kTimeIn), asShown(kTimeRoutines, kTimeIn, expected));
        if (steps == -126) QCOMPARE(shown(w, kHundreds).trimmed(), QStringLiteral("37"));
    }

    void lowDateAfterHighDate_data() {
        QTest::addColumn<int>("days");  // LowDate after HighDate by
        QTest::newRow("one day") << 1;
        // 366 days, as 29 February 1996 lies in between: the date is 12 February 1997.
        QTest::newRow("a year") << 366;
    }

    void lowDateAfterHighDate() {
        QFETCH(int, days);
        rt::Window& w = openWindow();
        showPageOf(w, kElapsed);
        // The elapsed field must hold a text first, otherwise finding it blank afterwards would
        // prove nothing.
        QVERIFY(!shown(w, kElapsed).trimmed().isEmpty());
        // The first 1300 steps bring LowDate level with HighDate, the others take it past.
        spinBy(w, kLowDateIn, 1300 + days);
        QCOMPARE(shown(w, kLowDateIn), asShown(kTimeRoutines, kLowDateIn, kToday + days));
        // A start after the end gives a blank text and a span of 0, not a negative span.
        QCOMPARE(shown(w, kElapsed), asShown(kTimeRoutines, kElapsed, ""));
        QCOMPARE(shown(w, kSpan), asShown(kTimeRoutines, kSpan, 0));
    }

    void spanOnOneDay() {
        rt::Window& w = openWindow();
        spinBy(w, kLowDateIn, 1300);  // the same day as HighDate
        // Both times carry the same offset of 1, so it cancels out: 5070938 - 40000 = 5030938
        // hundredths, or 13:58:29.38.
        const std::int64_t span = kNow - kLowTime;
        QCOMPARE(shown(w, kSpan), asShown(kTimeRoutines, kSpan, span));
        QCOMPARE(shown(w, kElapsed),
                 asShown(kTimeRoutines, kElapsed, "13 Hours, 58 Minutes, 29 Seconds"));
        // Three steps of 1000 move the start later, so the span shrinks by 3000.
        spinBy(w, kLowTimeIn, 3);  // 00:06:39.99 + 30 seconds; its hundredths stay
        QCOMPARE(shown(w, kSpan), asShown(kTimeRoutines, kSpan, span - 3000));
    }

    // The widest span the inputs allow: 1421087 hours give 37 characters, of which the field
    // keeps the first 35.
    void elapsedKeepsItsFirst35Characters() {
        rt::Window& w = openWindow();
        // The large step counts run each field to the end of its range; the three checks below
        // confirm the ends that were reached.
        spinBy(w, kLowDateIn, -100000);
        spinBy(w, kHighDate, 100000);
        // 40000 - 39 x 1000 = 1000, chosen by count because one more step would fall below the
        // range's lower end of 1.
        spinBy(w, kLowTimeIn, -39);  // 00:00:09.99
        spinBy(w, kHighTime, 100000);
        QCOMPARE(*w.value(kLowDateIn), 50000);
        QCOMPARE(*w.value(kHighDate), 109211);
        QCOMPARE(*w.value(kHighTime), 8640000);
        // 59211 days are 1421064 hours. From 00:00:09.99 to 23:59:59.99 come 23 hours, 59 minutes
        // and 50 seconds more. The field's 35 characters end in "50 Secon".
        const std::string text = "1421087 Hours, 59 Minutes, 50 Seconds";
        QCOMPARE(shown(w, kElapsed), QString::fromStdString(text.substr(0, 35)));
    }

    void dosConversions() {
        rt::Window& w = openWindow();
        // 33291 has 11 in its seconds bits, two seconds more than at the start, so the time grows
        // by 200.
        spinBy(w, kDosShort, 1);  // 16:16:22
        QCOMPARE(*w.value(kFromDos), 5858201);
        QCOMPARE(shown(w, kFromDos), asShown(kTimeRoutines, kFromDos, 5858201));
        // The step count is the target 33311 less the present 33291, which is 20. Seconds bits of
        // 31 mean 62 seconds, which carry into the next minute.
        spinBy(w, kDosShort, 31 - 33291 + (16 << 11) + (16 << 5));  // seconds bits 31: 16:17:02
        QCOMPARE(*w.value(kDosShort), (16 << 11) + (16 << 5) + 31);
        QCOMPARE(*w.value(kFromDos), 16 * 360000 + 17 * 6000 + 200 + 1);
        // Hours 24 and above lie beyond the day: shown as the routine returns them.
        spinBy(w, kDosShort, 100000);
        // All bits set: 31 hours, 63 minutes and 62 seconds, or 32:04:02. The time is 31 x 360000
        // + 63 x 6000 + 6200 + 1 = 11544201, beyond the 8640000 of a day.
        QCOMPARE(*w.value(kDosShort), 65535);
        QCOMPARE(*w.value(kFromDos), 11544201);
        QCOMPARE(shown(w, kFromDos), QStringLiteral("32:04"));
        // A step of one minute changes the minute bits from 5 to 6 and leaves the 4 in the seconds
        // bits.
        spinBy(w, kStdTime, 1);  // 14:06:09
        QCOMPARE(shown(w, kDosResult), asShown(kTimeRoutines, kDosResult, 14 << 11 | 6 << 5 | 4));
    }

    // Letters, a value outside the range, an empty text and 10000 characters, typed into
    // each spin box and committed with Return: the rejected event beeps and redisplays the
    // field, and nothing else changes, the window stays open.
    void badInputIsRejected_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("typed");
        const QString huge(10000, u'7');
        const QString letters = QStringLiteral("abc");
        // Each field gets a value of its own kind that it cannot hold: a time past the day, minute
        // 60, a number one beyond the range, a date one day outside, a negative number.
        const struct {
            const char* name;
            int control;
            QString outOfRange;
        } spins[] = {
            {"TimeIn", kTimeIn, "24:00:00"},
            {"StdTime", kStdTime, "23:60:00"},
            {"DosShort", kDosShort, "65536"},
            {"HrsIn", kHrsIn, "24"},
            {"MinsIn", kMinsIn, "60"},
            {"SecsIn", kSecsIn, "0"},
            {"HundIn", kHundIn, "100"},
            {"HighDate", kHighDate, "01/01/2100"},
            {"LowDate", kLowDateIn, "11/19/1937"},
            {"LowTime", kLowTimeIn, "13:00PM"},
            {"HighTime", kHighTime, "-1"},
        };
        for (const auto& s : spins) {
            // newRow keeps its own copy of the tag, so the temporary string may go at the end of
            // the statement.
            QTest::newRow(qPrintable(QStringLiteral("%1 letters").arg(s.name)))
                << s.control << letters;
            QTest::newRow(qPrintable(QStringLiteral("%1 out of range").arg(s.name)))
                << s.control << s.outOfRange;
            QTest::newRow(qPrintable(QStringLiteral("%1 10000 characters").arg(s.name)))
                << s.control << huge;
            // Empty text reads as 0, which only DosShort holds (00:00:00): below.
            if (s.control != kDosShort)
                QTest::newRow(qPrintable(QStringLiteral("%1 empty").arg(s.name)))
                    << s.control << QString();
        }
    }

    // Commits a bad text and expects one beep, the old text back and no change in any input or
    // result.
    void badInputIsRejected() {
        QFETCH(int, control);
        QFETCH(QString, typed);
        rt::Window& w = openWindow();
        activate(w);
        showPageOf(w, control);
        // Guards the check further down: if Return reached the default button, the window could be
        // gone and w with it.
        QPointer<QWidget> top = w.widget();
        // Taken after the page has been shown, so that bringing it to the front cannot count as a
        // change.
        const Snapshot before = snapshot(w);
        const int beeps = rt::beepCount();

        spin(w, control)->setFocus();
        editOf(w, control)->setText(typed);
        QTest::keyClick(spin(w, control), Qt::Key_Return);
        drain();
        QVERIFY2(top && top->isVisible(), "Return in a field does not press Close");
        // Exactly one beep, so a commit handled twice, once by the key and once on the way out of
        // the field, would fail.
        QCOMPARE(rt::beepCount(), beeps + 1);
        const std::set<int> moved = changed(before, snapshot(w));
        QVERIFY2(moved.empty(), qPrintable(QStringLiteral("changed: ") + list(moved)));
        // The unchanged bound value is not enough: the rejected text itself must have given way to
        // the earlier one.
        QCOMPARE(shown(w, control), before.texts[control]);
    }

    // The counterpart to the rejected empty texts: 0 lies within DosShort's range, so the empty
    // text is accepted, without a beep, and recomputes the time from it.
    void emptyDosShortIsMidnight() {
        rt::Window& w = openWindow();
        activate(w);
        const int beeps = rt::beepCount();
        spin(w, kDosShort)->setFocus();
        editOf(w, kDosShort)->clear();
        QTest::keyClick(spin(w, kDosShort), Qt::Key_Return);
        drain();
        QCOMPARE(rt::beepCount(), beeps);
        QCOMPARE(*w.value(kDosShort), 0);
        QCOMPARE(shown(w, kDosShort), asShown(kTimeRoutines, kDosShort, 0));
        // VOK_DOSTimeC(0) is midnight, shown as such.
        QCOMPARE(*w.value(kFromDos), 1);
        QCOMPARE(shown(w, kFromDos), QStringLiteral("00:00"));
    }

    // The results are the program's: typed keys do not reach them, and nothing changes.
    void resultFieldsTakeNoInput() {
        // A new window for each field, because the Return at the end of the round closes it.
        for (const int n : kResults) {
            rt::Window& w = openWindow();
            activate(w);
            showPageOf(w, n);
            const Snapshot before = snapshot(w);
            const int beeps = rt::beepCount();
            // The focus is set even though the field is read-only, so the keys do arrive there and
            // the field itself has to turn them away.
            w.widget(n)->setFocus();
            QTest::keyClicks(w.widget(n), QStringLiteral("abc"));
            drain();
            QVERIFY(w.widget()->isVisible());
            QCOMPARE(rt::beepCount(), beeps);
            const std::set<int> moved = changed(before, snapshot(w));
            QVERIFY2(moved.empty(),
                     qPrintable(QString::number(n) + QStringLiteral(": ") + list(moved)));
            // The field does not take Return: it presses Close, the default button.
            QPointer<QWidget> top = w.widget();
            QTest::keyClick(w.widget(n), Qt::Key_Return);
            // From here on w may refer to a closed window, so the message is built from the number
            // alone.
            QTRY_VERIFY2(!top || !top->isVisible(), qPrintable(QString::number(n)));
        }
    }

    // Close is the default button: Return where no field takes it presses it.
    void returnOnTheTabsPressesClose() {
        rt::Window& w = openWindow();
        activate(w);
        QPointer<QWidget> top = w.widget();
        auto* sheet = qobject_cast<QTabWidget*>(w.widget(kSheet));
        // The tab bar, not the sheet, takes the keyboard focus, and Return means nothing to it, so
        // the key goes on to the dialog's default button.
        sheet->tabBar()->setFocus();
        QTest::keyClick(sheet->tabBar(), Qt::Key_Return);
        QTRY_VERIFY(!top || !top->isVisible());
        // The saved setting shows that Return went through the same closing as the button does.
        QCOMPARE(rt::iniRead("VEDIVIR.INI", "TimeRoutines", "Maximize"), std::string("No"));
    }

    void closeSavesPlacementAndReopensThere() {
        rt::Window& w = openWindow();
        QPointer<QWidget> top = w.widget();
        auto* close = qobject_cast<QPushButton*>(w.widget(kClose));
        QVERIFY(close);
        QCOMPARE(close->text(), QStringLiteral("Close"));
        QVERIFY(close->isDefault());
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY(!top || !top->isVisible());
        QCOMPARE(rt::iniRead("VEDIVIR.INI", "TimeRoutines", "Maximize"), std::string("No"));
        // Width and height are those of the definition, in its own units and not in pixels.
        QCOMPARE(rt::iniRead("VEDIVIR.INI", "TimeRoutines", "Width"), std::string("326"));
        QCOMPARE(rt::iniRead("VEDIVIR.INI", "TimeRoutines", "Height"), std::string("193"));
        // The actual position depends on the screen, so any number but 0 will do. atoi gives 0 for
        // an empty text, so a missing key fails too.
        QVERIFY(std::atoi(rt::iniRead("VEDIVIR.INI", "TimeRoutines", "XPosit").c_str()) != 0);

        rt::Window& again = openWindow();
        // Differs from the defaults in all four numbers, so the third window cannot match by
        // opening at its standard place or size.
        again.setGeometry({30, 40, 340, 200});
        drain();
        QPointer<QWidget> againTop = again.widget();
        QTest::mouseClick(qobject_cast<QPushButton*>(again.widget(kClose)), Qt::LeftButton);
        QTRY_VERIFY(!againTop || !againTop->isVisible());
        // Compares the geometry of a newly made window, which can know these numbers only from
        // what closing the second one saved.
        rt::Window& third = openWindow();
        QCOMPARE(third.geometry(), (rt::Geometry{30, 40, 340, 200}));
    }

    // Both windows are open at once and a different input is changed in each. The hour added in
    // the first must leave the second's time from parts alone, and the second's move into the
    // morning must leave the first in the afternoon, so the bound values cannot be shared.
    void twoWindowsAreIndependent() {
        rt::Window& a = openWindow();
        rt::Window& b = openWindow();
        QVERIFY(&a != &b);
        spinBy(a, kHrsIn, 1);
        spinBy(b, kTimeIn, -126);
        QCOMPARE(*a.value(kFromPartsResult), kFromParts + 360000);
        QCOMPARE(*b.value(kFromPartsResult), kFromParts);
        QCOMPARE(shown(a, kIsAM), asShown(kTimeRoutines, kIsAM, 0));
        QCOMPARE(shown(b, kIsAM), asShown(kTimeRoutines, kIsAM, 1));
    }
};

// Written out instead of using QTEST_MAIN, because the environment has to be set before the
// application object exists. The folder is declared first and so is removed last, after the test
// object and the application are gone. The exit code is that of qExec, which is 0 when all tests
// pass.
int main(int argc, char** argv) {
    // The placement file goes to a fresh folder, before anything reads the environment.
    QTemporaryDir home;
    // Without the folder the run ends here, before any placement could be written elsewhere.
    if (!home.isValid()) return EXIT_FAILURE;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    TimeRoutinesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "time_routines_test.moc"
