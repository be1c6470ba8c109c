// The date routines window as the user sees it: values are read from the widgets' text and
// compared with the expected value formatted through the control's own picture. The clock
// is fixed at Monday 12 February 1996 (day 71268) unless a test says otherwise.

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "routine_window.h"
#include "runtime/civil_date.h"
#include "runtime/clock.h"
#include "runtime/ini_file.h"
#include "runtime/picture.h"
#include "runtime/window.h"
#include "windows.h"
#include "windows/date_routines.h"

namespace {

using support::asShown;
using support::def;
using support::drain;
using support::pictureOf;
using support::shown;
using support::showPageOf;
using support::spin;
using support::spinBy;

using vedivir::defs::kDateRoutines;

// Both constants count days on the runtime's scale, where the remainder by 7 is the weekday: 71268
// leaves 1 for Monday and 71270 leaves 3 for Wednesday. Adding n therefore moves n calendar days,
// which the spin tests rely on.
constexpr std::int32_t kMonday12Feb1996 = 71268;
constexpr std::int32_t kWednesday14Feb1996 = 71270;

// A control of the window, by the name its definition gives it.
constexpr int id(const char* name) {
    return rt::controlNumber(kDateRoutines, name);
}

// Arguments run month, day, year, as in the pictures: day(2, 13, 1996) is 71269, one more than the
// fixed clock's day.
std::int32_t day(int month, int dayOfMonth, int year) {
    return rt::daysFromCivil(month, dayOfMonth, year);
}

// The date a date control shows, read back through its picture.
std::int32_t shownDate(const rt::Window& w, int control) {
    // The text goes back through the picture that formatted it, so the result can be no more exact
    // than what is shown. A picture with a two-digit year cannot give back its century; the tests
    // call this for FromParts and NextBDay and compare DateIn as text instead.
    const auto date =
        pictureOf(kDateRoutines, control).parseDate(shown(w, control).toLatin1().toStdString());
    // QVERIFY returns from a void function and cannot be used here, so a field that holds no date
    // ends the whole run instead of failing one test.
    if (!date) qFatal("control %d shows no date", control);
    return *date;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a _data partner
// once per row, with init and cleanup around each row. Each test opens its own window, so steps
// are counted from the opening values: DateIn 71268, MonthIn 6, DayIn 15, YearIn 1996, NumDays 1.
// A change to one of those defaults shifts the expected results of many rows.
class DateRoutinesTest : public QObject {
    Q_OBJECT

    support::OpenedWindows windows_;

    // Opens one more window at each call and hands out a reference to it; windows_ closes what is
    // left in cleanup. Do not use the reference once the window has been closed.
    rt::Window& openWindow() {
        return windows_.open(vedivir::makeDateRoutines, "DATEROUTINES$WINDOW");
    }

  private slots:
    // A failure in initTestCase makes Qt Test skip all the other tests, so none of them runs
    // without its settings in place.
    void initTestCase() { QVERIFY(support::OpenedWindows::settingsReady()); }

    // The clock is set before any window opens because the opening values are taken from today's
    // date. A test that needs another day sets it again before it calls openWindow.
    void init() { rt::setFixedClock(rt::Moment{kMonday12Feb1996, 1}); }

    // Runs after a failed test as well, so neither an open window nor a fixed clock reaches the
    // next row. Lifting the clock here also covers a test that replaced the one from init.
    void cleanup() {
        windows_.closeAll();
        rt::setFixedClock(std::nullopt);
    }

    // Guards the control numbers themselves: some tests below name controls by bare number, such
    // as 82, 93 and 112, and an inserted or removed control would shift them.
    void definitionTable() {
        QCOMPARE(kDateRoutines.controls.size(), std::size_t{112});
        QCOMPARE(QString::fromLatin1(kDateRoutines.title.data(), kDateRoutines.title.size()),
                 QStringLiteral("VOK_Tools For Windows -  Date Routines"));
        // Every control lies on the page whose tab precedes it, except the inputs above the
        // sheet and the Close button below it.
        int page = 0;
        // Walks the table in order and remembers the last tab seen. A control after that tab must
        // name it as parent, so a control moved behind another tab is caught even if the total
        // stays 112.
        for (int n = 1; n <= 112; ++n) {
            const int parent = def(kDateRoutines, n).parent;
            // Number 7 is the tab sheet itself. It has no parent, while each tab must have it as
            // parent.
            const bool outside = n <= 7 || n == 112;
            if (def(kDateRoutines, n).kind == rt::ControlKind::Tab) {
                QCOMPARE(parent, 7);
                page = n;
            } else if (outside) {
                QCOMPARE(parent, 0);
            } else {
                QVERIFY2(parent == page, qPrintable(QString::number(n)));
            }
        }
        // The last tab is 106, which leaves controls 107 to 111 on the last page, before the Close
        // button.
        QCOMPARE(page, 106);
    }

    // The substituted font is wider than the one the sizes were chosen for: every spin box
    // and result field must still show its whole value.
    void fieldsShowTheirWholeValue() {
        rt::Window& w = openWindow();
        // All pages are covered without being shown, since only widths and texts are read. The
        // check holds for the values the window opens with, not for the longest value a picture
        // allows.
        for (int n = 1; n <= 112; ++n) {
            const rt::ControlKind kind = def(kDateRoutines, n).kind;
            if (kind != rt::ControlKind::Spin && kind != rt::ControlKind::Entry) continue;
            QWidget* field = w.widget(n);
            QVERIFY(field);
            if (auto* box = qobject_cast<QAbstractSpinBox*>(field)) {
                // The size hint of a spin box allows for its arrows and frame as well as its text,
                // so it serves as the least width.
                QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(QString::number(n)));
            } else {
                auto* edit = qobject_cast<QLineEdit*>(field);
                QVERIFY(edit);
                // A line edit keeps its frame and 2 pixels each side for the text.
                const int frame =
                    edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
                const int room = edit->width() - 2 * frame - 4;
                // Blanks that pad a value to its picture may be cut off without loss, so they are
                // trimmed before measuring. With a frame of 2, a field 60 pixels wide has 60 - 4 -
                // 4 = 52 for its text.
                QVERIFY2(edit->fontMetrics().horizontalAdvance(edit->text().trimmed()) <= room,
                         qPrintable(QString::number(n)));
            }
        }
    }

    // One row per control, each checked in a new window. Day of year is 31 + 12 = 43, and the leap
    // year leaves 366 - 43 = 323 days. A DOS date packs year since 1980, month and day as (year <<
    // 9) | (month << 5) | day: 12 February 1996 is 8192 + 64 + 12 = 8268, and the opening DosShort
    // 8272 is four days later, 16 February.
    void openedOnTwelfthFebruary_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("expected");
        const std::int32_t today = kMonday12Feb1996;
        // LowDate is 71268 - 13000 = 58268, Sunday 10 July 1960. Day count includes both ends,
        // hence 13001. That is 1857 whole weeks with 5 business days each, 9285, then a Sunday and
        // a Monday, of which the Monday counts: 9286. DateValid is 0 for a good date and 1 for a
        // rejected one.
        const struct {
            const char* name;
            int control;
            std::int64_t value;
        } numbers[] = {
            {"DateIn", id("DateIn"), today},
            {"LowDate", id("LowDate"), today - 13000},
            {"HighDate", id("HighDate"), today},
            {"DateValid", id("DateValid"), 0},
            {"weekday", id("Weekday"), 1},
            {"business day", id("BusinessDay"), 1},
            {"leap year", id("LeapYear"), 1},
            {"last day", id("LastDay"), 0},
            {"days in month", id("DaysInMonth"), 29},
            {"day of year", id("DayOfYear"), 43},
            {"week", id("Week"), 7},
            {"quarter", id("Quarter"), 1},
            {"days left", id("DaysLeft"), 323},
            {"DosShort", id("DosShort"), 8272},
            {"StdDate", id("StdDate"), today},
            {"DOS date of today", id("DosResult"), 8268},
            {"MonthIn", id("MonthIn"), 6},
            {"date from DOS 8272", id("FromDos"), day(2, 16, 1996)},
            {"DayIn", id("DayIn"), 15},
            {"YearIn", id("YearIn"), 1996},
            {"date from parts", id("FromParts"), day(6, 15, 1996)},
            {"business days", id("BusDays"), 9286},
            {"NumDays", id("NumDays"), 1},
            {"next business day", id("NextBDay"), day(2, 13, 1996)},
            {"day count", id("DayCount"), 13001},
            {"fiscal quarter", id("FiscalQt"), 1},
            {"working days", id("WorkDays"), 9286},
        };
        // The expected text is made with the control's own picture, so a row states only the value
        // and stays right if the picture changes.
        for (const auto& row : numbers)
            QTest::newRow(row.name)
                << row.control << asShown(kDateRoutines, row.control, row.value);
        // Julian is the two-digit year and the day of the year, 96 and 043. Age runs from 10 July
        // 1960: 35 years reach 10 July 1995, 7 months reach 10 February 1996, and 2 days are left
        // to the 12th.
        const struct {
            const char* name;
            int control;
            std::string_view text;
        } texts[] = {
            {"short day", id("DayShort"), "Mon"},
            {"long day", id("DayLong"), "Monday"},
            {"short formatted date", id("FmatShort"), "Mon Feb 12, 1996"},
            {"long formatted date", id("FmatLong"), "Monday February 12, 1996"},
            {"short month", id("MonShort"), "Feb"},
            {"long month", id("MonLong"), "February"},
            {"Julian", id("Julian"), "96.043"},
            {"age", id("Age"), "35 Years, 7 Months, 2 Days"},
        };
        for (const auto& row : texts)
            QTest::newRow(row.name) << row.control << asShown(kDateRoutines, row.control, row.text);
    }

    void openedOnTwelfthFebruary() {
        QFETCH(int, control);
        QFETCH(QString, expected);
        rt::Window& w = openWindow();
        // A control on a page that is not current is not visible, so its page is brought forward
        // before the visibility check. Controls with parent 0 lie outside the sheet and need no
        // page.
        if (def(kDateRoutines, control).parent != 0) showPageOf(w, control);
        QVERIFY(w.widget(control)->isVisible());
        QCOMPARE(shown(w, control), expected);
    }

    // Every step count is 5 more than a multiple of 7 (61 = 56 + 5, 236 = 231 + 5), which takes
    // Monday to Saturday. The four dates fall in different quarters, so each row tests the weekend
    // and one quarter.
    void spinDateInToSaturday_data() {
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("quarter");
        QTest::newRow("17 February") << 5 << 1;
        QTest::newRow("13 April") << 61 << 2;
        QTest::newRow("6 July") << 145 << 3;
        QTest::newRow("5 October") << 236 << 4;
    }

    void spinDateInToSaturday() {
        QFETCH(int, steps);
        QFETCH(int, quarter);
        rt::Window& w = openWindow();
        spinBy(w, id("DateIn"), steps);
        const std::int32_t saturday = kMonday12Feb1996 + steps;
        // Checks the row itself first: a wrong step count fails here and is not mistaken for a
        // fault in the window.
        QCOMPARE(rt::weekday(saturday), 6);
        QCOMPARE(shown(w, id("DateIn")), asShown(kDateRoutines, id("DateIn"), saturday));
        QCOMPARE(shown(w, id("Weekday")), asShown(kDateRoutines, id("Weekday"), 6));
        QCOMPARE(shown(w, id("BusinessDay")), asShown(kDateRoutines, id("BusinessDay"), 0));
        QCOMPARE(shown(w, id("DayShort")), asShown(kDateRoutines, id("DayShort"), "Sat"));
        QCOMPARE(shown(w, id("Quarter")), asShown(kDateRoutines, id("Quarter"), quarter));
        // The fiscal quarter is expected to equal the calendar quarter in all four rows.
        QCOMPARE(shown(w, id("FiscalQt")), asShown(kDateRoutines, id("FiscalQt"), quarter));
    }

    // A date typed in full and stepped by the arrow key moves one day in its own century,
    // whatever the two-digit year it shows: the step is taken on the value.
    void spinKeepsTheTypedCentury_data() {
        // The two rows stand on either side of the upper limit: 2050 is accepted, while the step
        // from 2099 lands in 2100, which sets DateValid to 1 and leaves the long date with no
        // names and zeros for its numbers.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stepped");
        QTest::addColumn<QString>("longDate");
        QTest::newRow("1 January 2050")
            << "01/01/2050" << day(1, 2, 2050) << "Sunday January 2, 2050";
        QTest::newRow("31 December 2099 gives 1 January 2100, rejected")
            << "12/31/2099" << day(1, 1, 2100) << " 0, 0";
    }

    void spinKeepsTheTypedCentury() {
        QFETCH(QString, typed);
        QFETCH(int, stepped);
        QFETCH(QString, longDate);
        rt::Window& w = openWindow();
        w.widget()->activateWindow();
        // Qt gives keyboard focus only within an active window, so the test waits for activation
        // before it sets the focus.
        QVERIFY(QTest::qWaitForWindowActive(w.widget()));
        QAbstractSpinBox* dateIn = spin(w, id("DateIn"));
        dateIn->setFocus();
        // QAbstractSpinBox keeps its line edit protected, so it is reached as a child widget.
        // setText replaces the whole text, and Return then commits it; the Up key must come after
        // that, or it would not step from the typed date.
        dateIn->findChild<QLineEdit*>()->setText(typed);
        QTest::keyClick(dateIn, Qt::Key_Return);
        drain();
        QTest::keyClick(dateIn, Qt::Key_Up);
        drain();
        QCOMPARE(shown(w, id("DateIn")), asShown(kDateRoutines, id("DateIn"), stepped));
        QCOMPARE(shown(w, id("DateValid")),
                 asShown(kDateRoutines, id("DateValid"),
                         rt::civilFromDays(stepped).year < 2100 ? 0 : 1));
        showPageOf(w, id("FmatLong"));
        QCOMPARE(shown(w, id("FmatLong")),
                 asShown(kDateRoutines, id("FmatLong"), longDate.toStdString()));
    }

    // The DOS conversions follow their own input and nothing else.
    void dosConversionsFollowTheirInput_data() {
        // Each row moves one input and names two results: the one that must follow and the other
        // conversion, which must keep its opening value.
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("other");
        QTest::addColumn<int>("otherExpected");
        QTest::newRow("DosShort 8273")
            << id("DosShort") << 1 << id("FromDos") << day(2, 17, 1996) << id("DosResult") << 8268;
        // 8272 - 16 = 8256 is year 16, month 2, day 0. Day 0 is taken as the day before the 1st,
        // so the result is 31 January.
        QTest::newRow("DosShort 8256: day 0 of February")
            << id("DosShort") << -16 << id("FromDos") << day(1, 31, 1996) << id("DosResult")
            << 8268;
        QTest::newRow("StdDate 13 February")
            << id("StdDate") << 1 << id("DosResult") << 8269 << id("FromDos") << day(2, 16, 1996);
        // 12 February is day 43 of its year, so 43 days back is the last day of 1995. Its year
        // part drops to 15, and the packed value is 7680 + 384 + 31 = 8095.
        QTest::newRow("StdDate 31 December 1995")
            << id("StdDate") << -43 << id("DosResult") << ((15 << 9) | (12 << 5) | 31)
            << id("FromDos") << day(2, 16, 1996);
    }

    void dosConversionsFollowTheirInput() {
        QFETCH(int, input);
        QFETCH(int, steps);
        QFETCH(int, result);
        QFETCH(int, expected);
        QFETCH(int, other);
        QFETCH(int, otherExpected);
        rt::Window& w = openWindow();
        spinBy(w, input, steps);
        QCOMPARE(shown(w, result), asShown(kDateRoutines, result, expected));
        QCOMPARE(shown(w, other), asShown(kDateRoutines, other, otherExpected));
    }

    void numDaysFourOnWednesday() {
        // Replaces the Monday set by init, and must do so before the window opens and takes its
        // dates from the clock.
        rt::setFixedClock(rt::Moment{kWednesday14Feb1996, 1});
        rt::Window& w = openWindow();
        QCOMPARE(shown(w, id("NextBDay")),
                 asShown(kDateRoutines, id("NextBDay"), day(2, 15, 1996)));
        // From 1 to 4 days. Four calendar days after Wednesday the 14th is Sunday the 18th, and
        // the result moves on to Monday the 19th. Counting four business days would give Tuesday
        // the 20th, so this row tells the two rules apart.
        spinBy(w, id("NumDays"), 3);
        QCOMPARE(shown(w, id("NumDays")), asShown(kDateRoutines, id("NumDays"), 4));
        QCOMPARE(shown(w, id("NextBDay")),
                 asShown(kDateRoutines, id("NextBDay"), day(2, 19, 1996)));
        QCOMPARE(rt::weekday(shownDate(w, id("NextBDay"))), 1);
    }

    void dateFromParts_data() {
        QTest::addColumn<int>("monthSteps");
        QTest::addColumn<int>("daySteps");
        QTest::addColumn<int>("yearSteps");
        QTest::addColumn<int>("expected");
        // June less 4 is February and 15 + 15 is day 30. February 1996 has 29 days, so the one day
        // too many gives 1 March.
        QTest::newRow("30 February rolls over") << -4 << 15 << 0 << day(3, 1, 1996);
        QTest::newRow("31 December") << 6 << 16 << 0 << day(12, 31, 1996);
        QTest::newRow("year 1900") << 0 << 0 << -96 << day(6, 15, 1900);
        QTest::newRow("year 2080") << 0 << 0 << 84 << day(6, 15, 2080);
    }

    void dateFromParts() {
        QFETCH(int, monthSteps);
        QFETCH(int, daySteps);
        QFETCH(int, yearSteps);
        QFETCH(int, expected);
        rt::Window& w = openWindow();
        // Zero steps leave a part at its opening value of June, 15 or 1996. The parts are moved
        // one after another, so the window recomputes the date in between; only the final result
        // is compared.
        if (monthSteps) spinBy(w, id("MonthIn"), monthSteps);
        if (daySteps) spinBy(w, id("DayIn"), daySteps);
        if (yearSteps) spinBy(w, id("YearIn"), yearSteps);
        QCOMPARE(shown(w, id("FromParts")), asShown(kDateRoutines, id("FromParts"), expected));
    }

    // A result date before 1980 moves to the next century only when the runtime reports
    // the accepted event of its control; recomputing it does not.
    void centuryOnAccepted_data() {
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("result");
        QTest::newRow("date from parts, YearIn 1900") << 80 << -96 << 82;
        // NumDays goes from 1 to -30000. 71268 - 30000 = 41268 is Wednesday 24 December 1913, a
        // business day, so no weekend shift enters the result.
        QTest::newRow("next business day, NumDays -30000") << 90 << -30001 << 93;
    }

    void centuryOnAccepted() {
        QFETCH(int, input);
        QFETCH(int, steps);
        QFETCH(int, result);
        rt::Window& w = openWindow();
        spinBy(w, input, steps);
        const rt::CivilDate before = rt::civilFromDays(shownDate(w, result));
        // Confirms that recomputing has left the early date alone; without this the later checks
        // could pass on a date that was already moved.
        QVERIFY(before.year < 1980);

        w.post(rt::EventKind::Accepted, input);  // not a corrected control
        drain();
        QCOMPARE(rt::civilFromDays(shownDate(w, result)), before);

        w.post(rt::EventKind::Accepted, result);
        drain();
        // Only the year changes. Neither row gives 29 February, which might not exist a hundred
        // years later.
        const rt::CivilDate after{before.year + 100, before.month, before.day};
        QCOMPARE(rt::civilFromDays(shownDate(w, result)), after);

        // The next century is past 1980: a second accepted event leaves it.
        w.post(rt::EventKind::Accepted, result);
        drain();
        QCOMPARE(rt::civilFromDays(shownDate(w, result)), after);
    }

    // The same through the widgets: the runtime accepts a result field on Return or when
    // the focus leaves it for another control.
    void centuryWhenResultFieldIsLeft_data() {
        QTest::addColumn<bool>("byReturn");
        QTest::newRow("Return") << true;
        QTest::newRow("focus leaves") << false;
    }

    void centuryWhenResultFieldIsLeft() {
        QFETCH(bool, byReturn);
        rt::Window& w = openWindow();
        w.widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.widget()));
        // A widget on a hidden page cannot take the focus, so the page must be current before
        // setFocus below.
        showPageOf(w, id("FromParts"));
        spinBy(w, id("YearIn"), -96);
        QCOMPARE(shown(w, id("FromParts")),
                 asShown(kDateRoutines, id("FromParts"), day(6, 15, 1900)));

        w.widget(id("FromParts"))->setFocus();
        drain();
        // Entering the field is not accepting it: the date is still in 1900 until Return is
        // pressed or the focus moves on.
        QCOMPARE(shown(w, id("FromParts")),
                 asShown(kDateRoutines, id("FromParts"), day(6, 15, 1900)));
        if (byReturn)
            QTest::keyClick(w.widget(id("FromParts")), Qt::Key_Return);
        else
            w.widget(id("YearIn"))->setFocus();
        drain();
        QCOMPARE(shown(w, id("FromParts")),
                 asShown(kDateRoutines, id("FromParts"), day(6, 15, 2000)));
        QCOMPARE(shown(w, id("YearIn")),
                 asShown(kDateRoutines, id("YearIn"), 1900));  // the inputs keep their values
    }

    void centuryLeavesLaterDates() {
        rt::Window& w = openWindow();
        // Controls 82 and 93 open on 15 June and 13 February 1996, already past the 1980 limit, so
        // an accepted event must not add a century.
        for (const int control : {74, 82, 93}) {
            const QString before = shown(w, control);
            w.post(rt::EventKind::Accepted, control);
            drain();
            QCOMPARE(shown(w, control), before);
        }
    }

    void lowDatePastHighDate_data() {
        // 13001 steps put LowDate at 71269, one day after HighDate, and 71268 - 71269 + 1 = 0.
        // With 13010 steps the count is 71268 - 71278 + 1 = -9, so it goes negative and is not
        // held at zero, unlike the working days.
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("dayCount");
        QTest::newRow("one day past") << 13001 << 0;
        QTest::newRow("ten days past") << 13010 << -9;
    }

    void lowDatePastHighDate() {
        QFETCH(int, steps);
        QFETCH(int, dayCount);
        rt::Window& w = openWindow();
        spinBy(w, id("LowDate"), steps);
        QCOMPARE(shown(w, id("LowDate")),
                 asShown(kDateRoutines, id("LowDate"), kMonday12Feb1996 - 13000 + steps));
        QCOMPARE(shown(w, id("DayCount")), asShown(kDateRoutines, id("DayCount"), dayCount));
        QCOMPARE(shown(w, id("WorkDays")),
                 asShown(kDateRoutines, id("WorkDays"), 0));  // LowDate now lies after today
    }

    // Working days always run to today: moving HighDate leaves them, not the day count.
    void highDateLeavesWorkingDays() {
        rt::Window& w = openWindow();
        // One week back, to Monday 5 February: the day count loses 7 and the business days 5. Age
        // now ends 26 days after 10 January, six months past the 35th year.
        spinBy(w, id("HighDate"), -7);
        QCOMPARE(shown(w, id("DayCount")), asShown(kDateRoutines, id("DayCount"), 12994));
        QCOMPARE(shown(w, id("BusDays")), asShown(kDateRoutines, id("BusDays"), 9281));
        QCOMPARE(shown(w, id("WorkDays")), asShown(kDateRoutines, id("WorkDays"), 9286));
        QCOMPARE(shown(w, id("Age")),
                 asShown(kDateRoutines, id("Age"), "35 Years, 6 Months, 26 Days"));
    }

    // Changing the page redisplays every control from its field: text typed but not
    // committed gives way to the field's value.
    void pageChangeRedisplays() {
        rt::Window& w = openWindow();
        // The 7 lands after the shown text and no Return follows, so the field behind DateIn still
        // holds 12 February, as the unchanged weekday confirms at the end.
        QTest::keyClicks(spin(w, id("DateIn")), QStringLiteral("7"));
        QCOMPARE(shown(w, id("DateIn")),
                 asShown(kDateRoutines, id("DateIn"), kMonday12Feb1996) + u'7');
        qobject_cast<QTabWidget*>(w.widget(id("Sheet")))->setCurrentIndex(2);
        drain();
        QCOMPARE(shown(w, id("DateIn")), asShown(kDateRoutines, id("DateIn"), kMonday12Feb1996));
        QCOMPARE(shown(w, id("Weekday")), asShown(kDateRoutines, id("Weekday"), 1));
    }

    void closeSavesPlacement() {
        rt::Window& w = openWindow();
        // The window may be destroyed as it closes. The QPointer then turns null, so both outcomes
        // can be tested; w itself is not used after the click.
        QPointer<QWidget> top = w.widget();
        auto* close = qobject_cast<QPushButton*>(w.widget(id("Close")));
        QVERIFY(close);
        QCOMPARE(close->text(), QStringLiteral("Close"));
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY(!top || !top->isVisible());

        const QString ini =
            qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/vedivir/VEDIVIR.INI");
        // The path must lie in the temporary folder that main made, which also shows that the test
        // leaves the user's own settings alone.
        QCOMPARE(QString::fromStdString(rt::iniPath("VEDIVIR.INI").string()), ini);
        QVERIFY(QFile::exists(ini));
        QCOMPARE(rt::iniRead("VEDIVIR.INI", "DateRoutines", "Maximize"), std::string("No"));
        QCOMPARE(rt::iniRead("VEDIVIR.INI", "DateRoutines", "Width"), std::string("391"));
        QCOMPARE(rt::iniRead("VEDIVIR.INI", "DateRoutines", "Height"), std::string("241"));
        // atoi gives 0 for empty or non-numeric text, so this fails for a missing position as well
        // as for a position of 0.
        QVERIFY(std::atoi(rt::iniRead("VEDIVIR.INI", "DateRoutines", "XPosit").c_str()) != 0);
    }

    // Both windows share one definition but must keep their own field values. Each gets a
    // different change, and each is then checked for its own change and for the absence of the
    // other's.
    void twoWindowsAreIndependent() {
        rt::Window& a = openWindow();
        rt::Window& b = openWindow();
        QVERIFY(&a != &b);
        spinBy(a, id("DateIn"), 5);
        spinBy(b, id("MonthIn"), 1);
        QCOMPARE(shown(a, id("Weekday")), asShown(kDateRoutines, id("Weekday"), 6));
        QCOMPARE(shown(b, id("Weekday")), asShown(kDateRoutines, id("Weekday"), 1));
        QCOMPARE(shown(a, id("FromParts")),
                 asShown(kDateRoutines, id("FromParts"), day(6, 15, 1996)));
        QCOMPARE(shown(b, id("FromParts")),
                 asShown(kDateRoutines, id("FromParts"), day(7, 15, 1996)));

        QPointer<QWidget> topA = a.widget();
        QTest::mouseClick(qobject_cast<QPushButton*>(a.widget(112)), Qt::LeftButton);
        QTRY_VERIFY(!topA || !topA->isVisible());
        // Closing the first window must not disturb the second: b still recomputes, from Monday to
        // Tuesday. The short name has four letters here, so short names are not simply the first
        // three.
        spinBy(b, id("DateIn"), 1);
        QCOMPARE(shown(b, id("Weekday")), asShown(kDateRoutines, id("Weekday"), 2));
        QCOMPARE(shown(b, id("DayShort")), asShown(kDateRoutines, id("DayShort"), "Tues"));
    }
};

// QTEST_MAIN would create the application before the folder could be set, so main is written out.
int main(int argc, char** argv) {
    // The placement file goes to a fresh folder, before anything reads the environment.
    QTemporaryDir home;
    if (!home.isValid()) return EXIT_FAILURE;
    // home is declared before app and so destroyed after it: the folder is removed only when the
    // application is gone.
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    DateRoutinesTest test;
    // The exit code is the number of failed tests, so 0 means that all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "date_routines_test.moc"
