// The business calendar window as the user sees it, read from the widgets' text. The clock
// is fixed at Wednesday 3 July 2024, the day before Independence Day, the locale is the
// United States' (so the window opens on its calendar) and the time zone Europe/Berlin (see
// business_calendar.cmake); the counts below are numpy's for the same dates and holidays.

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QCompleter>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolTip>

#include "routine_window.h"
#include "runtime/clock.h"
#include "runtime/window.h"
#include "windows.h"
#include "vok16w/calendars.h"
#include "vok16w/markets.h"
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

// The calendar list's item of a code, as the registry gives its title.
QString itemOf(const char* code) {
    const vok::DefinitionResult cal = vok::calendars::find(code);
    return QString::fromLatin1(code) + QStringLiteral(" — ") +
           QString::fromUtf8(std::string(cal ? cal->title() : "").c_str());
}

// The grid's label of a day ("2024-07-04"): the one whose tooltip starts with that date.
QLabel* dayCell(const rt::Window& w, const QString& iso) {
    for (QLabel* label : w.widget(id("Grid"))->findChildren<QLabel*>())
        if (label->toolTip().mid(4, 10) == iso) return label;
    return nullptr;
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
    static void pick(const rt::Window& w, const QString& item, const char* control = "Calendar") {
        auto* list = qobject_cast<QComboBox*>(w.widget(id(control)));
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

    // Types into a list's field and presses Return, as a user who filters the list does.
    static void typeInList(const rt::Window& w, const char* control, const QString& text) {
        auto* list = qobject_cast<QComboBox*>(w.widget(id(control)));
        QVERIFY(list);
        list->setFocus();
        list->lineEdit()->selectAll();
        QTest::keyClicks(list->lineEdit(), text);
        drain();
        if (list->completer()->popup()->isVisible()) list->completer()->popup()->hide();
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
        drain();
    }

    static void setYear(const rt::Window& w, int year) {
        QAbstractSpinBox* box = spin(w, id("Year"));
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::number(year));
        QTest::keyClick(box, Qt::Key_Tab);
        drain();
    }

  private slots:
    void initTestCase() {
        QVERIFY(home_.valid());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void init() { rt::setFixedClock(rt::Moment{kToday, 1}); }
    void cleanup() {
        windows_.closeAll();
        rt::setFixedClock(std::nullopt);
    }

    // The window opens on the calendar of the user's country, named as the registry names it.
    void opensOnTheUsFederalCalendar() {
        rt::Window& w = openWindow();
        QCOMPARE(calendarShown(w), QStringLiteral("US — United States federal holidays"));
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
        pick(w, itemOf("TARGET"));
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
        for (const QString& calendar : {itemOf("US"), itemOf("TARGET"),
                                        QStringLiteral("Monday to Friday")}) {
            pick(w, calendar);
            QCOMPARE(shown(w, id("WeekMask")).trimmed(), QStringLiteral("1111100"));
        }
        QCOMPARE(shown(w, id("CountResult")).trimmed(), QStringLiteral("22"));
        typeMask(w, QStringLiteral("Mon Tue"));
        pick(w, itemOf("TARGET"));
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

    // The list is the registry's: Monday to Friday, then every registered calendar by its code
    // and title, in the registry's order, then the typed mask; nothing else.
    void listsEveryRegisteredCalendar() {
        rt::Window& w = openWindow();
        auto* list = qobject_cast<QComboBox*>(w.widget(id("Calendar")));
        QVERIFY(list);
        QStringList expected{QStringLiteral("Monday to Friday")};
        for (const std::string& code : vok::calendars::names()) expected << itemOf(code.c_str());
        expected << QStringLiteral("Week mask typed in");
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
        QCOMPARE(items, expected);
        QVERIFY(items.contains(QStringLiteral("GB — England and Wales")));
    }

    // Typing filters the list by code or by any part of a title, in any case; Return takes the
    // item the text means (a code typed whole, else the first that holds it), and text that
    // matches nothing goes back to the calendar in use.
    void typingFiltersTheList_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::newRow("part of a title") << "england" << "GB";
        QTest::newRow("a region's code") << "gb-sct" << "GB-SCT";
        QTest::newRow("a code that others begin with") << "GB" << "GB";
        QTest::newRow("a market's code") << "xnys" << "XNYS";
        QTest::newRow("nothing matches") << "zzz" << "US";
    }
    void typingFiltersTheList() {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        rt::Window& w = openWindow();
        auto* list = qobject_cast<QComboBox*>(w.widget(id("Calendar")));
        list->setFocus();
        list->lineEdit()->selectAll();
        QTest::keyClicks(list->lineEdit(), typed);
        drain();
        // The popup offers exactly the items that hold the text.
        int holding = 0;
        for (int i = 0; i < list->count(); ++i)
            holding += list->itemText(i).contains(typed, Qt::CaseInsensitive) ? 1 : 0;
        QCOMPARE(list->completer()->completionCount(), holding);
        list->completer()->popup()->hide();
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
        drain();
        QCOMPARE(calendarShown(w), itemOf(code.toLatin1().constData()));
        const vok::DefinitionResult cal = vok::calendars::find(code.toStdString());
        QVERIFY(cal);
        QCOMPARE(shown(w, id("WeekMask")).trimmed().toStdString(), cal->weekMask().text());
    }

    // Each day of the year has its mark, the legend's colour of its kind, and a tooltip (and
    // accessible name) that says why it is or is not a business day.
    void theGridMarksAndNamesEveryDay_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("colour");  // of the legend's text; empty: a business day
        QTest::addColumn<QString>("tip");
        QTest::newRow("a holiday") << "US" << 2024 << "2024-07-04" << "#c00000"
                                   << "Thu 2024-07-04: Independence Day";
        QTest::newRow("a weekend") << "US" << 2024 << "2024-07-06" << "#606060"
                                   << "Sat 2024-07-06: Saturday";
        QTest::newRow("a business day") << "US" << 2024 << "2024-07-03" << ""
                                        << "Wed 2024-07-03: business day";
        QTest::newRow("Good Friday") << "TARGET" << 2024 << "2024-03-29" << "#c00000"
                                     << "Fri 2024-03-29: Good Friday";
        QTest::newRow("a holiday on a weekend")
            << "GB" << 2022 << "2022-12-25" << "#c00000" << "Sun 2022-12-25: Sunday; Christmas Day";
        QTest::newRow("a make-up working day")
            << "CN" << 2024 << "2024-02-04" << "#008000"
            << "Sun 2024-02-04: make-up working day: make-up for Spring Festival";
        QTest::newRow("an estimate past the reach")
            << "SG" << 2030 << "2030-02-04" << "#c00000" << "Mon 2030-02-04: estimated: Hari Raya Puasa";
    }
    void theGridMarksAndNamesEveryDay() {
        QFETCH(QString, code);
        QFETCH(int, year);
        QFETCH(QString, day);
        QFETCH(QString, colour);
        QFETCH(QString, tip);
        rt::Window& w = openWindow();
        pick(w, itemOf(code.toLatin1().constData()));
        setYear(w, year);
        QLabel* cell = dayCell(w, day);
        QVERIFY2(cell, qPrintable(day));
        QCOMPARE(cell->toolTip(), tip);
        QCOMPARE(cell->accessibleName(), tip);
        QCOMPARE(cell->text(), QString::number(day.right(2).toInt()));
        if (colour.isEmpty())
            QVERIFY(cell->styleSheet().contains(QStringLiteral("background:#ffffff")));
        else
            QVERIFY2(cell->styleSheet().contains(colour),
                     qPrintable(cell->styleSheet()));
        QCOMPARE(cell->styleSheet().contains(QStringLiteral("dashed")),
                 tip.contains(QStringLiteral("estimated")));
        // A year has all its days and no more: twelve months of labelled days.
        int days = 0;
        for (QLabel* label : w.widget(id("Grid"))->findChildren<QLabel*>())
            days += label->toolTip().isEmpty() ? 0 : 1;
        QCOMPARE(days, QDate::isLeapYear(year) ? 366 : 365);
    }

    // The line under the grid says why BeginDate is or is not a business day.
    void saysWhyBeginDateIsNoBusinessDay() {
        rt::Window& w = openWindow();
        QCOMPARE(shown(w, id("Why")).trimmed(), QStringLiteral("Wed 2024-07-03: business day"));
        spinBy(w, id("BeginDate"), 1);
        QCOMPARE(shown(w, id("Why")).trimmed(), QStringLiteral("Thu 2024-07-04: Independence Day"));
        spinBy(w, id("BeginDate"), 2);
        QCOMPARE(shown(w, id("Why")).trimmed(), QStringLiteral("Sat 2024-07-06: Saturday"));
    }

    // A market's sessions on a day in its own time and the user's (Europe/Berlin here), and
    // whether it is open now by the runtime's clock.
    void theMarketViewShowsSessionsInBothZones_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("berlinHour");  // the fixed clock's hour, Berlin time
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("yours");
        QTest::addColumn<QString>("now");
        QTest::newRow("an early close, open now")
            << "XNYS" << 16 << "Market time (America/New_York): 09:30 - 13:00"
            << "Your time (Europe/Berlin): 15:30 - 19:00"
            << "Open now, until 13:00 (19:00 yours)";
        QTest::newRow("before the open")
            << "XNYS" << 9 << "Market time (America/New_York): 09:30 - 13:00"
            << "Your time (Europe/Berlin): 15:30 - 19:00"
            << "Closed now; opens 09:30 (15:30 yours)";
        QTest::newRow("a lunch break")
            << "XTKS" << 5 << "Market time (Asia/Tokyo): 09:00 - 11:30, 12:30 - 15:00"
            << "Your time (Europe/Berlin): 02:00 - 04:30, 05:30 - 08:00"
            << "Closed now; opens 12:30 (05:30 yours)";
        QTest::newRow("after the close, Independence Day next")
            << "XNYS" << 23 << "Market time (America/New_York): 09:30 - 13:00"
            << "Your time (Europe/Berlin): 15:30 - 19:00"
            << "Closed now; opens Fri 2024-07-05 09:30 (Fri 2024-07-05 15:30 yours)";
    }
    void theMarketViewShowsSessionsInBothZones() {
        QFETCH(QString, code);
        QFETCH(int, berlinHour);
        QFETCH(QString, local);
        QFETCH(QString, yours);
        QFETCH(QString, now);
        rt::setFixedClock(rt::Moment{kToday, berlinHour * 360000 + 1});
        rt::Window& w = openWindow();
        const auto market = vok::markets::find(code.toStdString());
        QVERIFY(market);
        pick(w, QString::fromLatin1(code.toLatin1()) + QStringLiteral(" — ") +
                    QString::fromUtf8(std::string(market->title()).c_str()),
             "Market");
        QCOMPARE(shown(w, id("MarketLocal")).trimmed(), local);
        QCOMPARE(shown(w, id("MarketYours")).trimmed(), yours);
        QCOMPARE(shown(w, id("MarketNow")).trimmed(), now);
    }

    // The open-now line follows the clock while the window stays open: the window's timer
    // reads it again.
    void openNowFollowsTheClock() {
        rt::setFixedClock(rt::Moment{kToday, 16 * 360000 + 1});
        rt::Window& w = openWindow();
        typeInList(w, "Market", QStringLiteral("XNYS"));
        QCOMPARE(shown(w, id("MarketNow")).trimmed(),
                 QStringLiteral("Open now, until 13:00 (19:00 yours)"));
        rt::setFixedClock(rt::Moment{kToday, 20 * 360000 + 1});
        w.post(rt::EventKind::Timer);
        drain();
        QCOMPARE(shown(w, id("MarketNow")).trimmed(),
                 QStringLiteral("Closed now; opens Fri 2024-07-05 09:30 (Fri 2024-07-05 15:30 yours)"));
    }

    void theMarketViewSaysWhyThereIsNoSession() {
        rt::Window& w = openWindow();
        typeInList(w, "Market", QStringLiteral("XNYS"));
        spinBy(w, id("MarketDay"), 1);  // Independence Day
        QCOMPARE(shown(w, id("MarketLocal")).trimmed(),
                 QStringLiteral("Market time (America/New_York): no session, Independence Day"));
    }

    // The window opens on a market of the user's time zone.
    void opensOnAMarketOfTheUsersZone() {
        rt::Window& w = openWindow();
        auto* list = qobject_cast<QComboBox*>(w.widget(id("Market")));
        const auto market =
            vok::markets::find(list->currentText().section(QStringLiteral(" — "), 0, 0).toStdString());
        QVERIFY2(market, qPrintable(list->currentText()));
        QCOMPARE(market->timeZone().name(), std::string_view("Europe/Berlin"));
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
    // and Alt+C closes the window. The lists are named by their prompts for a screen reader.
    void everyInputHasAnAccelerator() {
        rt::Window& w = openWindow();
        const struct {
            const char* field;
            Qt::Key key;
        } fields[] = {{"Calendar", Qt::Key_A},
                      {"WeekMask", Qt::Key_W},
                      {"BeginDate", Qt::Key_B},
                      {"EndDate", Qt::Key_E},
                      {"Count", Qt::Key_O},
                      {"Year", Qt::Key_Y},
                      {"Market", Qt::Key_M},
                      {"MarketDay", Qt::Key_D}};
        for (const auto& f : fields) {
            QTest::keyClick(w.widget(), f.key, Qt::AltModifier);
            drain();
            QWidget* focus = QApplication::focusWidget();
            QVERIFY2(focus && (focus == w.widget(id(f.field)) ||
                               w.widget(id(f.field))->isAncestorOf(focus)),
                     f.field);
        }
        QCOMPARE(w.widget(id("Calendar"))->accessibleName(), QStringLiteral("Calendar"));
        QCOMPARE(w.widget(id("Market"))->accessibleName(), QStringLiteral("Market"));
        QPointer<QWidget> top = w.widget();
        QTest::keyClick(w.widget(), Qt::Key_C, Qt::AltModifier);
        drain();
        QTRY_VERIFY(!top || !top->isVisible());
    }
};

QTEST_MAIN(BusinessCalendarTest)
#include "business_calendar_test.moc"
