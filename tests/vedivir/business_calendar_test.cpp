// The business calendar window as the user sees it, read from the widgets' text. The clock
// is fixed at Wednesday 3 July 2024, the day before Independence Day; the counts below are
// numpy's for the same dates and holidays.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "routine_window.h"
#include "runtime/clock.h"
#include "runtime/window.h"
#include "windows.h"
#include "windows/business_calendar.h"

namespace {

using support::drain;
using support::shown;
using support::spinBy;
using vedivir::defs::kBusinessCalendar;

constexpr std::int32_t kToday = 81637;  // Wednesday 3 July 2024

int id(const char* name) {
    return rt::controlNumber(kBusinessCalendar, name);
}

QString calendarShown(const rt::Window& w) {
    auto* list = qobject_cast<QComboBox*>(w.widget(id("Calendar")));
    return list ? list->currentText() : QString();
}

QStringList holidayRows(const rt::Window& w) {
    QStringList rows;
    for (int n = id("Holiday1"); n <= id("Holiday12"); ++n)
        if (const QString row = shown(w, n).trimmed(); !row.isEmpty()) rows << row;
    return rows;
}

}  // namespace

class BusinessCalendarTest : public QObject {
    Q_OBJECT

    support::ConfigHome home_;
    support::OpenedWindows windows_;

    rt::Window& openWindow() {
        return windows_.open(vedivir::makeBusinessCalendar, "BUSINESSCALENDAR$WINDOW");
    }

    // Picks an item of the calendar list as a click on it does.
    static void pick(const rt::Window& w, const QString& item) {
        auto* list = qobject_cast<QComboBox*>(w.widget(id("Calendar")));
        QVERIFY(list);
        const int index = list->findText(item);
        QVERIFY(index >= 0);
        list->setCurrentIndex(index);
        emit list->activated(index);
        drain();
    }

    static void typeMask(const rt::Window& w, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(w.widget(id("WeekMask")));
        QVERIFY(edit);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        drain();
    }

  private slots:
    void initTestCase() { QVERIFY(home_.valid()); }
    void init() { rt::setFixedClock(rt::Moment{kToday, 1}); }
    void cleanup() {
        windows_.closeAll();
        rt::setFixedClock(std::nullopt);
    }

    void opensOnTheUsFederalCalendar() {
        rt::Window& w = openWindow();
        QCOMPARE(calendarShown(w), QStringLiteral("US federal"));
        // 3 July to 2 August 2024: 22 weekdays, Independence Day among them.
        QCOMPARE(shown(w, id("CountResult")).trimmed(), QStringLiteral("21"));
        QCOMPARE(shown(w, id("NetworkDays")).trimmed(), QStringLiteral("22"));
        QCOMPARE(shown(w, id("BeginBusiness")).trimmed(), QStringLiteral("Yes"));
        QCOMPARE(shown(w, id("Workday")).trimmed(), QStringLiteral("Thu 2024-07-18"));
        QCOMPARE(shown(w, id("Raise")).trimmed(), QStringLiteral("Thu 2024-07-18"));
        QCOMPARE(shown(w, id("Problem")).trimmed(), QString());
        const QStringList rows = holidayRows(w);
        QCOMPARE(rows.size(), 11);
        QCOMPARE(rows[0], QStringLiteral("Mon 2024-01-01   New Year's Day"));
        QCOMPARE(rows[5], QStringLiteral("Thu 2024-07-04   Independence Day"));
    }

    void rollsOnAHoliday() {
        rt::Window& w = openWindow();
        spinBy(w, id("BeginDate"), 1);  // Thursday 4 July, a holiday
        QCOMPARE(shown(w, id("BeginBusiness")).trimmed(), QStringLiteral("No"));
        QCOMPARE(shown(w, id("Raise")).trimmed(), QStringLiteral("not a business day"));
        QCOMPARE(shown(w, id("NaT")).trimmed(), QStringLiteral("NaT"));
        // Ten business days on from Friday 5 July, or from Wednesday 3 July (as workday counts).
        QCOMPARE(shown(w, id("Following")).trimmed(), QStringLiteral("Fri 2024-07-19"));
        QCOMPARE(shown(w, id("Preceding")).trimmed(), QStringLiteral("Thu 2024-07-18"));
        QCOMPARE(shown(w, id("Workday")).trimmed(), QStringLiteral("Thu 2024-07-18"));
        QCOMPARE(shown(w, id("CountResult")).trimmed(), QStringLiteral("20"));
        spinBy(w, id("Count"), -10);  // no move: the roll alone
        QCOMPARE(shown(w, id("Following")).trimmed(), QStringLiteral("Fri 2024-07-05"));
        QCOMPARE(shown(w, id("ModifiedPreceding")).trimmed(), QStringLiteral("Wed 2024-07-03"));
    }

    void targetHasItsOwnHolidays() {
        rt::Window& w = openWindow();
        pick(w, QStringLiteral("TARGET"));
        QCOMPARE(
            holidayRows(w),
            (QStringList{"Mon 2024-01-01   New Year's Day", "Fri 2024-03-29   Good Friday",
                         "Mon 2024-04-01   Easter Monday", "Wed 2024-05-01   Labour Day",
                         "Wed 2024-12-25   Christmas Day", "Thu 2024-12-26   Christmas Holiday"}));
        QCOMPARE(shown(w, id("CountResult")).trimmed(), QStringLiteral("22"));
    }

    void aTypedMaskIsTheCalendar() {
        rt::Window& w = openWindow();
        typeMask(w, QStringLiteral("Sun Mon Tue Wed Thu"));
        QCOMPARE(calendarShown(w), QStringLiteral("Week mask typed in"));
        // 3 July to 2 August 2024 holds 22 days from Sunday to Thursday, and no holiday.
        QCOMPARE(shown(w, id("CountResult")).trimmed(), QStringLiteral("22"));
        QCOMPARE(holidayRows(w), QStringList{"(none)"});
        typeMask(w, QStringLiteral("11111"));
        QCOMPARE(
            shown(w, id("Problem")).trimmed(),
            QStringLiteral("a weekend mask of digits has exactly seven of them, Monday first"));
        QCOMPARE(shown(w, id("CountResult")).trimmed(), QStringLiteral("0"));
        QCOMPARE(shown(w, id("Workday")).trimmed(), QString());
        typeMask(w, QStringLiteral("1111111"));
        QCOMPARE(shown(w, id("Problem")).trimmed(), QString());
        QCOMPARE(shown(w, id("CountResult")).trimmed(), QStringLiteral("30"));
    }
};

QTEST_MAIN(BusinessCalendarTest)
#include "business_calendar_test.moc"
