// The business calendar window as the user sees it, read from the widgets' text. The clock
// is fixed at Wednesday 3 July 2024, the day before Independence Day; the counts below are
// numpy's for the same dates and holidays.

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolTip>

#include "routine_window.h"
#include "runtime/clock.h"
#include "runtime/window.h"
#include "windows.h"
#include "windows/business_calendar.h"

namespace {

using support::drain;
using support::shown;
using support::spin;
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
        QCOMPARE(shown(w, id("CountResult")).trimmed(), QString());
        QCOMPARE(shown(w, id("Workday")).trimmed(), QString());
        typeMask(w, QStringLiteral("1111111"));
        QCOMPARE(shown(w, id("Problem")).trimmed(), QString());
        QCOMPARE(shown(w, id("CountResult")).trimmed(), QStringLiteral("30"));
    }

    // A mask that makes no calendar says why, and no count or test stands as if it were an
    // answer.
    void aBadMaskLeavesEveryAnswerBlank_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("problem");
        QTest::newRow("letters")
            << "abc"
            << "a weekend mask is seven 0s and 1s or the names Mon Tue Wed Thu Fri Sat Sun";
        QTest::newRow("five digits")
            << "11111"
            << "a weekend mask of digits has exactly seven of them, Monday first";
        QTest::newRow("no business day") << "0000000"
                                         << "";
    }
    void aBadMaskLeavesEveryAnswerBlank() {
        QFETCH(QString, mask);
        QFETCH(QString, problem);
        rt::Window& w = openWindow();
        typeMask(w, mask);
        QVERIFY(!shown(w, id("Problem")).trimmed().isEmpty());
        if (!problem.isEmpty()) QCOMPARE(shown(w, id("Problem")).trimmed(), problem);
        for (const char* answer : {"CountResult", "NetworkDays", "BeginBusiness", "EndBusiness",
                                   "Workday", "Raise", "NaT", "Following", "ModifiedPreceding"})
            QVERIFY2(shown(w, id(answer)).trimmed().isEmpty(), answer);
        QCOMPARE(holidayRows(w), QStringList());
    }

    // The mask field shows the mask the answers use: a chosen calendar's own replaces one
    // typed for another, and choosing the typed mask again keeps what the field shows.
    void theMaskFieldShowsTheMaskInUse() {
        rt::Window& w = openWindow();
        QCOMPARE(shown(w, id("WeekMask")).trimmed(), QStringLiteral("1111100"));
        typeMask(w, QStringLiteral("1111110"));
        QCOMPARE(shown(w, id("CountResult")).trimmed(), QStringLiteral("26"));
        for (const QString& calendar : {QStringLiteral("US federal"), QStringLiteral("TARGET"),
                                        QStringLiteral("Monday to Friday")}) {
            pick(w, calendar);
            QCOMPARE(shown(w, id("WeekMask")).trimmed(), QStringLiteral("1111100"));
        }
        QCOMPARE(shown(w, id("CountResult")).trimmed(), QStringLiteral("22"));
        typeMask(w, QStringLiteral("Mon Tue"));
        pick(w, QStringLiteral("TARGET"));
        pick(w, QStringLiteral("Week mask typed in"));
        QCOMPARE(shown(w, id("WeekMask")).trimmed(), QStringLiteral("1111100"));
        QCOMPARE(shown(w, id("CountResult")).trimmed(), QStringLiteral("22"));
    }

    // Dates from 1 January 1 to 31 December 9999, as the calendars take them, typed as the
    // field shows them or in ISO form; anything else is refused with a beep and a tip that
    // says what the field takes, and the field shows its value again.
    void datesAndCountsTyped_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownAfter");  // empty: refused
        QTest::newRow("ISO") << "BeginDate"
                             << "2024-07-04"
                             << "07/04/2024";
        QTest::newRow("ISO, one digit") << "EndDate"
                                        << "2024-7-4"
                                        << "07/04/2024";
        QTest::newRow("the picture's") << "BeginDate"
                                       << "07/04/2024"
                                       << "07/04/2024";
        QTest::newRow("year 1") << "BeginDate"
                                << "01/01/0001"
                                << "01/01/0001";
        QTest::newRow("year 1, ISO") << "EndDate"
                                     << "0001-01-01"
                                     << "01/01/0001";
        QTest::newRow("year 9999") << "EndDate"
                                   << "12/31/9999"
                                   << "12/31/9999";
        QTest::newRow("before 1801") << "BeginDate"
                                     << "1700-03-01"
                                     << "03/01/1700";
        QTest::newRow("after 2099") << "EndDate"
                                    << "2100-01-01"
                                    << "01/01/2100";
        QTest::newRow("no such day") << "BeginDate"
                                     << "02/30/2024"
                                     << "";
        QTest::newRow("no such day, ISO") << "BeginDate"
                                          << "2023-02-29"
                                          << "";
        QTest::newRow("year 0") << "EndDate"
                                << "0000-12-31"
                                << "";
        QTest::newRow("letters") << "EndDate"
                                 << "soon"
                                 << "";
        QTest::newRow("a count of letters") << "Count"
                                            << "abc"
                                            << "";
        QTest::newRow("a count too large") << "Count"
                                           << "100000"
                                           << "";
        QTest::newRow("a count") << "Count"
                                 << "-250"
                                 << "-250";
    }
    void datesAndCountsTyped() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shownAfter);
        rt::Window& w = openWindow();
        const int control = id(field.toLatin1().constData());
        QAbstractSpinBox* box = spin(w, control);
        const QString before = box->text();
        box->setFocus();
        drain();
        box->selectAll();
        QTest::keyClicks(box, typed);
        const int beeps = rt::beepCount();
        QTest::keyClick(box, Qt::Key_Tab);  // leaving the field commits it, as Return does
        drain();
        if (shownAfter.isEmpty()) {
            QCOMPARE(rt::beepCount(), beeps + 1);
            QCOMPARE(box->text(), before);
            const QString reason = box->property("refusal").toString();
            QVERIFY2(reason.startsWith(QStringLiteral("Type a ")), qPrintable(reason));
            if (field != QStringLiteral("Count"))
                QCOMPARE(reason, QStringLiteral("Type a date from 01/01/0001 to 12/31/9999, as "
                                                "the field shows it or as 2024-07-04."));
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), reason);
        } else {
            QCOMPARE(rt::beepCount(), beeps);
            QCOMPARE(box->text().trimmed(), shownAfter);
            QVERIFY(!shown(w, id("CountResult")).trimmed().isEmpty());
            QVERIFY(!shown(w, id("Workday")).trimmed().isEmpty());
        }
    }

    // Escape closes the window from any of its fields, as the window system's close does,
    // and the placement is saved; in an open calendar list it only closes the list.
    void escapeClosesTheWindow() {
        support::removeIni();
        rt::Window& w = openWindow();
        auto* list = qobject_cast<QComboBox*>(w.widget(id("Calendar")));
        QVERIFY(list);
        list->setFocus();
        list->showPopup();
        drain();
        QTRY_VERIFY(list->view()->isVisible());
        QTest::keyClick(list->view(), Qt::Key_Escape);
        drain();
        QVERIFY(w.isOpen());
        QPointer<QWidget> top = w.widget();
        QWidget* field = w.widget(id("EndDate"));
        field->setFocus();
        drain();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        drain();
        QTRY_VERIFY(!top || !top->isVisible());
        QCOMPARE(support::keysOf("BusinessCalendar").size(), 5);
    }

    // Every input and Close has its own accelerator: Alt with the letter goes to the field,
    // and Alt+C closes the window.
    void everyInputHasAnAccelerator() {
        rt::Window& w = openWindow();
        const struct {
            const char* field;
            Qt::Key key;
        } fields[] = {{"Calendar", Qt::Key_A},
                      {"WeekMask", Qt::Key_W},
                      {"BeginDate", Qt::Key_B},
                      {"EndDate", Qt::Key_E},
                      {"Count", Qt::Key_O}};
        for (const auto& f : fields) {
            QTest::keyClick(w.widget(), f.key, Qt::AltModifier);
            drain();
            QWidget* focus = QApplication::focusWidget();
            QVERIFY2(focus && (focus == w.widget(id(f.field)) ||
                               w.widget(id(f.field))->isAncestorOf(focus)),
                     f.field);
        }
        QPointer<QWidget> top = w.widget();
        QTest::keyClick(w.widget(), Qt::Key_C, Qt::AltModifier);
        drain();
        QTRY_VERIFY(!top || !top->isVisible());
    }
};

QTEST_MAIN(BusinessCalendarTest)
#include "business_calendar_test.moc"
