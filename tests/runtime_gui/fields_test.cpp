// Bound fields: shown through their pictures, read back, rejected when they cannot hold
// what was typed, and stepped by their spin boxes.

#include <cstring>
#include <string>

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QWheelEvent>

#include "fixture.h"
#include "runtime/civil_date.h"

using namespace fixture;

namespace {

// daysFromCivil() takes month, day, year, while the packed dates in the tests are filled day
// first: {12, 2, 1996} is this same date. Tests bind it to the D1 spin box as a plain int32 day
// number.
const std::int32_t k12Feb1996 = rt::daysFromCivil(2, 12, 1996);

// A spin box is not itself a line edit but holds one as a child, so the text has to be reached
// through findChild(); an entry field is the line edit. For a control that is neither, such as a
// check box, the result is null, and the callers here use it unchecked, so pass only spin and
// entry controls.
QLineEdit* editOf(rt::Window& w, int control) {
    QWidget* widget = w.widget(control);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) return spin->findChild<QLineEdit*>();
    return qobject_cast<QLineEdit*>(widget);
}

QString shown(rt::Window& w, int control) {
    return editOf(w, control)->text();
}

// The fields a test touches, as comparable texts.
QString valueOf(const Fields& f, int control) {
    // Numbers come out without padding, so 12 February 1996 is "2/12/1996" and five past two in
    // the afternoon with 9 seconds is "14:5:9.0". The expected texts in the data tables must use
    // this form, not the padded form of the pictures.
    switch (control) {
        case kLowDate:
            return QString("%1/%2/%3").arg(f.lowDate.month).arg(f.lowDate.day).arg(f.lowDate.year);
        case kStdDate:
            return QString("%1/%2/%3").arg(f.stdDate.month).arg(f.stdDate.day).arg(f.stdDate.year);
        case kNumber:
            return QString::number(f.number);
        case kMonth:
            return QString::number(f.month);
        // The trailing blanks are part of the text: a five-character field holding Monday compares
        // as "Mon  ".
        case kDayName:
            return QString::fromStdString(f.dayName.str());
        case kWeekday:
            return QString::number(f.weekday);
        case kDateIn:
            return QString::number(f.dateIn);
        case kDosShort:
            return QString::number(f.dosShort);
        case kName:
            return QString::fromStdString(f.name.str());
        case kBig:
            return QString::number(f.big);
        case kTime:
            return QString("%1:%2:%3.%4")
                .arg(f.time.hours)
                .arg(f.time.minutes)
                .arg(f.time.seconds)
                .arg(f.time.hundredths);
    }
    // A control without a case gives an empty text before and after, so a comparison of the two
    // would prove nothing. Add a case before a test uses another field.
    return {};
}

}  // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its table of rows. Every test builds its own fields and window, so none depends on
// another having run. Fields are declared before the window bound to them, because the window
// keeps pointers into them and locals are destroyed in reverse order.
class FieldsTest : public QObject {
    Q_OBJECT

  private slots:
    void displayShowsFieldsThroughPictures_data();
    void displayShowsFieldsThroughPictures();
    void updateReadsTypedTextBack_data();
    void updateReadsTypedTextBack();
    void rejectedInputLeavesTheField_data();
    void rejectedInputLeavesTheField();
    void blankIsRejectedWhereThePictureCannotShowZero_data();
    void blankIsRejectedWhereThePictureCannotShowZero();
    void committedTextUpdatesTheFieldFirst();
    void spinStepsWithinItsRange_data();
    void spinStepsWithinItsRange();
    void spinStepsTheValueNotItsShownText_data();
    void spinStepsTheValueNotItsShownText();
    void resultFieldsAreReadOnly();
    void spinStepKeepsWhatThePictureHides();
    void redisplayLeavesAControlShowingItsFieldAlone_data();
    void redisplayLeavesAControlShowingItsFieldAlone();
    void typedTextThatFitsIsAccepted_data();
    void typedTextThatFitsIsAccepted();
    void checkBoxesHoldOneOrZero();
    void endOfATextFieldIsTheEndOfItsText();
};

void FieldsTest::displayShowsFieldsThroughPictures_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("text");
    // The control numbers belong to an unnamed enum, and Qt Test checks the type of each value
    // against its column, hence the int() around each of them.
    QTest::newRow("packed date, D2") << int(kLowDate) << "02/12/1996";
    QTest::newRow("day number in int32, D1") << int(kDateIn) << "02/12/96";
    // The sign takes one of the six places: four blanks, then "-3". The N-13 row below works the
    // same way, with six blanks before the seven characters of -123456.
    QTest::newRow("int16, N-6, negative") << int(kNumber) << "    -3";
    QTest::newRow("uint8, N2") << int(kMonth) << " 6";
    QTest::newRow("text, S5") << int(kDayName) << "Mon  ";
    QTest::newRow("int16, N6") << int(kWeekday) << "    43";
    QTest::newRow("uint16, N6") << int(kDosShort) << "  8272";
    QTest::newRow("text, S8, cut") << int(kName) << "Annabell";
    QTest::newRow("int32, N-13") << int(kBig) << "      -123456";
    QTest::newRow("packed time, T6") << int(kTime) << "02:05:09PM";
    // The test leaves this date at its zero default. It shows as ten blanks, the full width of
    // "02/12/1996".
    QTest::newRow("no date shows blank") << int(kStdDate) << "          ";
}

void FieldsTest::displayShowsFieldsThroughPictures() {
    QFETCH(int, control);
    QFETCH(QString, text);
    Fields f;
    // Packed dates are filled day, month, year, and the packed time below hundredths, seconds,
    // minutes, hours, so {0, 9, 5, 14} is shown by T6 as 02:05:09PM.
    f.lowDate = {12, 2, 1996};
    f.dateIn = k12Feb1996;
    f.number = -3;
    f.dayName = "Mon  ";
    f.weekday = 43;
    f.dosShort = 8272;
    f.name = "Annabell";
    f.big = -123456;
    f.time = {0, 9, 5, 14};
    rt::Window w(kWindow, f.refs());
    // The window has not been opened: its widgets exist and can be filled from construction on.
    w.display(control);
    QCOMPARE(shown(w, control), text);
    // display(0) shows every control the same way.
    editOf(w, control)->clear();
    // The control was emptied just before, so the text can only match again if this call writes
    // it. Otherwise the text left by display(control) would pass the check.
    w.display();
    QCOMPARE(shown(w, control), text);
}

// "stored" is in the unpadded form of valueOf(), "redisplayed" in the padded form of the picture,
// so one row checks both directions of the conversion.
void FieldsTest::updateReadsTypedTextBack_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("redisplayed");
    QTest::newRow("D2 into packed date") << int(kLowDate) << "7/10/1960"
                                         << "7/10/1960"
                                         << "07/10/1960";
    // Blank is valid input for a date: it stores a zero date, which shows as ten blanks again.
    // Some number pictures refuse blank text, which has a test of its own.
    QTest::newRow("D2 blank is no date") << int(kLowDate) << ""
                                         << "0/0/0"
                                         << "          ";
    QTest::newRow("D1 into int32 day number")
        << int(kDateIn) << "02/12/96" << QString::number(k12Feb1996) << "02/12/96";
    QTest::newRow("N-6 negative into int16") << int(kNumber) << "-42"
                                             << "-42"
                                             << "   -42";
    QTest::newRow("N2 into uint8") << int(kMonth) << "12"
                                   << "12"
                                   << "12";
    QTest::newRow("N6 into uint16, top of range") << int(kDosShort) << "65535"
                                                  << "65535"
                                                  << " 65535";
    QTest::newRow("S8 pads") << int(kName) << "Ann"
                             << "Ann     "
                             << "Ann     ";
    QTest::newRow("S8 cuts") << int(kName) << "Annabella Smith"
                             << "Annabell"
                             << "Annabell";
    // The lowest int32 value, with its sign, needs 11 of the 13 places, so two blanks lead it.
    // Negating it would overflow, which makes it a useful edge for the conversion.
    QTest::newRow("N-13 into int32") << int(kBig) << "-2147483648"
                                     << "-2147483648"
                                     << "  -2147483648";
    QTest::newRow("T6 into packed time") << int(kTime) << "02:05:09PM"
                                         << "14:5:9.0"
                                         << "02:05:09PM";
    // Same type and picture as the first row, but bound to an entry field instead of a spin box.
    // 29 February 2000 exists because a year divisible by 400 is a leap year.
    QTest::newRow("D2 entry into packed date") << int(kStdDate) << "2/29/2000"
                                               << "2/29/2000"
                                               << "02/29/2000";
}

void FieldsTest::updateReadsTypedTextBack() {
    QFETCH(int, control);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, redisplayed);
    Fields f;
    rt::Window w(kWindow, f.refs());
    Recorder r;
    QVERIFY(openAndSettle(w, r));
    // setText() does not count as editing or committing for Qt, so the field is written by the
    // explicit update() that follows.
    editOf(w, control)->setText(typed);
    w.update(control);
    QCOMPARE(valueOf(f, control), stored);
    // Overwriting the text makes sure that what is compared next was formatted from the stored
    // field and is not a remnant of the typing.
    editOf(w, control)->setText("garbage");
    w.display(control);
    QCOMPARE(shown(w, control), redisplayed);
    // Events may arrive through the event loop, so the loop gets a moment to run before the
    // absence of a rejection is checked.
    QTest::qWait(20);
    QVERIFY(!r.events.join(' ').contains("Rejected"));
}

void FieldsTest::rejectedInputLeavesTheField_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byReturnKey");  // else by update()
    QTest::newRow("bad date text") << int(kLowDate) << "hello" << true;
    QTest::newRow("impossible date") << int(kLowDate) << "13/45/1996" << false;
    QTest::newRow("D1 letters") << int(kDateIn) << "02/xx/96" << true;
    // The fixture gives this spin box the range 1 to 12, and its field starts at 6. This row and
    // the next are one step outside either end.
    QTest::newRow("above the spin range") << int(kMonth) << "13" << true;
    QTest::newRow("below the spin range") << int(kMonth) << "0" << false;
    // 40000 fits the six places of N-6 but not an int16, which ends at 32767. Likewise 65536 below
    // fits N6 but is one more than a uint16 holds. The limit tested is that of the bound type, not
    // the width of the picture.
    QTest::newRow("beyond int16") << int(kNumber) << "40000" << true;
    QTest::newRow("beyond uint16") << int(kDosShort) << "65536" << false;
    QTest::newRow("negative in unsigned picture") << int(kDosShort) << "-1" << true;
    QTest::newRow("beyond int32") << int(kBig) << "9999999999" << true;
    QTest::newRow("number text") << int(kBig) << "12a" << false;
    QTest::newRow("bad time") << int(kTime) << "25:61:00PM" << true;
    QTest::newRow("five-digit year") << int(kStdDate) << "1/1/99999" << false;
    QTest::newRow("a control character in text")
        << int(kName) << QStringLiteral("Ann\tBob") << true;
}

// Input can be refused on two paths: the user commits it with Return, or the program calls
// update(). Both must report Rejected for the control and leave the field as it was.
void FieldsTest::rejectedInputLeavesTheField() {
    QFETCH(int, control);
    QFETCH(QString, typed);
    QFETCH(bool, byReturnKey);
    Fields f;
    f.lowDate = {12, 2, 1996};
    f.dateIn = k12Feb1996;
    f.number = 7;
    f.dosShort = 8272;
    f.big = 5;
    f.time = {0, 0, 0, 12};
    f.stdDate = {1, 1, 2000};
    rt::Window w(kWindow, f.refs());
    Recorder r;
    QVERIFY(openAndSettle(w, r));
    // Taken after the window has opened, so that only the effect of the refused input is measured.
    const QString before = valueOf(f, control);
    QLineEdit* edit = editOf(w, control);
    edit->setText(typed);
    if (byReturnKey)
        QTest::keyClick(w.widget(control), Qt::Key_Return);
    else
        w.update(control);
    const QString rejected = "Rejected:" + QString::number(control);
    // The macro keeps the event loop running until the event has come or its time limit passes.
    // The two checks for absent events stand after it, when the outcome of the input is known.
    QTRY_VERIFY(r.events.contains(rejected));
    QCOMPARE(valueOf(f, control), before);
    QVERIFY(!r.events.contains("Accepted:" + QString::number(control)));
    QVERIFY(!r.events.contains("NewSelection:" + QString::number(control)));
    // The standard frame redisplays a rejected control from its unchanged field.
    w.display(control);
    // The refused text must be gone: since the field never changed, display() has to put the old
    // value's text back over it.
    QVERIFY(shown(w, control) != typed);
}

void FieldsTest::blankIsRejectedWhereThePictureCannotShowZero_data() {
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<bool>("spin");  // else an entry field
    // Three pictures times two kinds of control make six rows, named like "N2.2 spin". addRow()
    // formats its name as printf does; newRow() takes it literally.
    for (const char* picture : {"N2.2", "N3.2", "N0$1"})
        for (const bool spin : {true, false})
            QTest::addRow("%s %s", picture, spin ? "spin" : "entry") << QByteArray(picture) << spin;
}

// Blank text reads as 0, which these pictures could only show as '#'.
void FieldsTest::blankIsRejectedWhereThePictureCannotShowZero() {
    QFETCH(QByteArray, picture);
    QFETCH(bool, spin);
    // The definition is put together at run time because picture and kind come from the row. The
    // picture's bytes, this array and the definition are all declared before the window, so they
    // outlive it. As the only control, this one has number 1.
    const rt::ControlDef controls[] = {
        {.kind = spin ? ControlKind::Spin : ControlKind::Entry,
         .x = 10,
         .y = 10,
         .picture = {picture.constData(), std::size_t(picture.size())}}};
    const rt::WindowDef def{.module = "tests",
                            .name = "BLANK$WINDOW",
                            .title = "Blank",
                            .w = 80,
                            .h = 30,
                            .controls = controls};
    // Not 0, so that a blank wrongly stored as 0 would be noticed in the comparison at the end.
    std::int32_t value = 5;
    rt::Window w(def, {&value});
    Recorder r;
    QVERIFY(openAndSettle(w, r));
    editOf(w, 1)->setText("  ");
    QTest::keyClick(w.widget(1), Qt::Key_Return);
    QTRY_VERIFY(r.events.contains("Rejected:1"));
    QCOMPARE(value, 5);
    QVERIFY(!r.events.contains("Accepted:1"));
    QVERIFY(!r.events.contains("NewSelection:1"));
}

void FieldsTest::committedTextUpdatesTheFieldFirst() {
    Fields f;
    f.lowDate = {12, 2, 1996};
    rt::Window w(kWindow, f.refs());
    Recorder r;
    QString seen;
    // Reads the field while the handler is running. Looking at it only after the test's wait could
    // not tell whether the field was written before the event or after it.
    r.then = [&](const rt::Event& e) {
        if (e.kind == rt::EventKind::NewSelection) seen = valueOf(f, e.control);
    };
    QVERIFY(openAndSettle(w, r));
    editOf(w, kLowDate)->setText("3/1/1996");
    QTest::keyClick(w.widget(kLowDate), Qt::Key_Return);
    QTRY_VERIFY(r.events.contains("Accepted:8"));
    // The 8 is kLowDate, written out as a literal: a control inserted ahead of it in the fixture
    // changes this text. The comparison also fixes the order, NewSelection before Accepted, and
    // that each comes once.
    QCOMPARE(r.significant(), QString("OpenWindow:0 NewSelection:8 Accepted:8"));
    QCOMPARE(seen, QString("3/1/1996"));
}

void FieldsTest::spinStepsWithinItsRange_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("changed");
    QTest::newRow("date up one day") << int(kLowDate) << 1 << "2/13/1996" << true;
    // 12 + 17 = 29, a day that exists because 1996 is a leap year. The next row goes back 12 days
    // from the 12th and lands on the last day of January.
    QTest::newRow("date over the month end") << int(kLowDate) << 17 << "2/29/1996" << true;
    QTest::newRow("date down into January") << int(kLowDate) << -12 << "1/31/1996" << true;
    QTest::newRow("day number") << int(kDateIn) << 2 << QString::number(k12Feb1996 + 2) << true;
    // From 6, thirty steps would reach 36; the value is held at 12 instead of the whole move being
    // refused. Going down it is held at 1 in the same way.
    QTest::newRow("N2 stops at the top of its range") << int(kMonth) << 30 << "12" << true;
    QTest::newRow("N2 stays at its top") << int(kMonth) << 1 << "12" << false;
    QTest::newRow("N2 stops at the bottom") << int(kMonth) << -30 << "1" << true;
    QTest::newRow("N-6 into negatives") << int(kNumber) << -3 << "-3" << true;
    // The field starts at 65530, so ten steps would give 65540. N6 has room to show that, so the
    // stop comes from the uint16 behind it.
    QTest::newRow("N6 uint16 stops at 65535") << int(kDosShort) << 10 << "65535" << true;
}

void FieldsTest::spinStepsWithinItsRange() {
    QFETCH(int, control);
    QFETCH(int, steps);
    QFETCH(QString, stored);
    QFETCH(bool, changed);
    Fields f;
    f.lowDate = {12, 2, 1996};
    f.dateIn = k12Feb1996;
    // The one row that expects no change is the month already at its top, so only that row starts
    // at 12; the others leave the month at 6.
    f.month = control == kMonth && !changed ? 12 : 6;
    f.dosShort = 65530;
    rt::Window w(kWindow, f.refs());
    Recorder r;
    QString seen;
    r.then = [&](const rt::Event& e) {
        if (e.kind == rt::EventKind::NewSelection) seen = valueOf(f, e.control);
    };
    QVERIFY(openAndSettle(w, r));
    // stepBy() writes the field before it returns: the comparison below runs without a turn of the
    // event loop. The event is waited for separately.
    qobject_cast<QAbstractSpinBox*>(w.widget(control))->stepBy(steps);
    QCOMPARE(valueOf(f, control), stored);
    const QString selection = "NewSelection:" + QString::number(control);
    if (changed) {
        QTRY_VERIFY(r.events.contains(selection));
        QCOMPARE(seen, stored);  // the field was updated before the event
    } else {
        // A step that moves nothing must not report a selection. The pause lets a pending event
        // arrive before its absence is checked.
        QTest::qWait(20);
        QVERIFY(!r.events.contains(selection));
    }
}

// Pictures that show less than their values hold: a two-digit year, a time without its
// seconds. A step moves the value itself; only text typed and not yet committed is read.
namespace {

// Numbers of the two controls in the array below, counted from 1 in the same order. The last one
// doubles as the array's size.
enum : int { kShortDate = 1, kShortTime, kShortCount = kShortTime };

// Times count hundredths of a second, so a minute is 60 * 100 = 6000. The date keeps the default
// step, which moves it by one day.
constexpr std::array<ControlDef, kShortCount> kShortControls = {{
    {.kind = ControlKind::Spin, .x = 10, .y = 10, .picture = "D1"},
    {.kind = ControlKind::Spin, .x = 10, .y = 30, .picture = "T2", .step = 6000},  // a minute
}};

constexpr rt::WindowDef kShortWindow{.module = "tests",
                                     .name = "SHORT$WINDOW",
                                     .title = "Short",
                                     .w = 120,
                                     .h = 60,
                                     .controls = kShortControls};

// Ways in which a user can step a spin box. They go through the widget's own event handling, which
// a direct call of stepBy() would bypass.
enum class Spin { UpKey, DownKey, PageUp, UpArrow, Wheel };

void spin(QAbstractSpinBox* box, Spin how) {
    switch (how) {
        case Spin::UpKey:
            return QTest::keyClick(box, Qt::Key_Up);
        case Spin::DownKey:
            return QTest::keyClick(box, Qt::Key_Down);
        case Spin::PageUp:
            return QTest::keyClick(box, Qt::Key_PageUp);
        // Where the arrow button lies depends on the platform's style, so the style is asked for
        // its rectangle, in the box's own coordinates, and the click goes to the middle of it.
        case Spin::UpArrow: {
            QStyleOptionSpinBox option;
            option.initFrom(box);
            option.subControls = QStyle::SC_SpinBoxUp;
            option.stepEnabled =
                QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
            const QRect up = box->style()->subControlRect(QStyle::CC_SpinBox, &option,
                                                          QStyle::SC_SpinBoxUp, box);
            return QTest::mouseClick(box, Qt::LeftButton, {}, up.center());
        }
        case Spin::Wheel: {
            const QPointF at = box->rect().center();
            // An angle delta of 120 is one notch of an ordinary wheel, and a positive vertical
            // value turns it away from the user, which steps up. sendEvent() delivers it at once,
            // so the step is done on return.
            QWheelEvent wheel(at, box->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, {},
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &wheel);
            return;
        }
    }
}

}  // namespace

// D1 shows 1950 and 2050 both as "50", so a step computed from the shown text would have to guess
// the century. The rows start from values whose text has lost something, and "stepped" tells
// whether the step used the value itself.
void FieldsTest::spinStepsTheValueNotItsShownText_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("start");      // the field's value
    QTest::addColumn<QString>("typed");  // typed before the step; empty: nothing typed
    QTest::addColumn<bool>("commit");    // Return pressed after typing
    QTest::addColumn<Spin>("how");
    QTest::addColumn<int>("stepped");  // the field's value after the step
    QTest::addColumn<QString>("shown");
    const int jan1st2050 = rt::daysFromCivil(1, 1, 2050);
    const int dec31st2099 = rt::daysFromCivil(12, 31, 2099);
    // The count is 1 at midnight, hence the final + 1: 3600000 + 90000 + 3000 + 1 = 3693001.
    const int tenFifteen = 10 * 360000 + 15 * 6000 + 30 * 100 + 1;  // 10:15:30.00
    QTest::newRow("2050 typed and committed, up key")
        << int(kShortDate) << 0 << "01/01/2050" << true << Spin::UpKey << jan1st2050 + 1
        << "01/02/50";
    QTest::newRow("2050, down key") << int(kShortDate) << jan1st2050 << "" << false << Spin::DownKey
                                    << jan1st2050 - 1 << "12/31/49";
    QTest::newRow("2050, arrow button") << int(kShortDate) << jan1st2050 << "" << false
                                        << Spin::UpArrow << jan1st2050 + 1 << "01/02/50";
    QTest::newRow("2050, wheel") << int(kShortDate) << jan1st2050 << "" << false << Spin::Wheel
                                 << jan1st2050 + 1 << "01/02/50";
    // "01/01/00" could as well be the year 2000. Only the stored day number, one above 31 December
    // 2099, shows that the century was kept.
    QTest::newRow("31 Dec 2099 up is 1 Jan 2100") << int(kShortDate) << dec31st2099 << "" << false
                                                  << Spin::UpKey << dec31st2099 + 1 << "01/01/00";
    // Page Up moves ten steps at once, here from 1 to 11 January.
    QTest::newRow("2050, page up") << int(kShortDate) << jan1st2050 << "" << false << Spin::PageUp
                                   << jan1st2050 + 10 << "01/11/50";
    // The pending text replaces the 2050 start value: 4 March 1996 is read first and then stepped
    // to the 5th.
    QTest::newRow("typed, not committed, is read first")
        << int(kShortDate) << jan1st2050 << "03/04/96" << false << Spin::UpKey
        << rt::daysFromCivil(3, 5, 1996) << "03/05/96";
    // The seconds are not visible under T2, yet 10:15:30 must become 10:16:30 and not 10:16:00:
    // the stored count grows by exactly 6000.
    QTest::newRow("time keeps its seconds") << int(kShortTime) << tenFifteen << "" << false
                                            << Spin::UpKey << tenFifteen + 6000 << "10:16";
}

void FieldsTest::spinStepsTheValueNotItsShownText() {
    QFETCH(int, control);
    QFETCH(int, start);
    QFETCH(QString, typed);
    QFETCH(bool, commit);
    QFETCH(Spin, how);
    QFETCH(int, stepped);
    QFETCH(QString, shown);
    // Both controls need a field, but only the one under test gets the start value; the other
    // holds zero.
    std::int32_t day = control == kShortDate ? start : 0;
    rt::PackedTime time = rt::packTime(control == kShortTime ? start : 0);
    rt::Window w(kShortWindow, {&day, &time});
    Recorder r;
    QVERIFY(openAndSettle(w, r));
    auto* box = qobject_cast<QAbstractSpinBox*>(w.widget(control));
    box->setFocus();
    // Captures by reference, so each call reads the field as it is then and brings either type to
    // one plain number.
    const auto value = [&] { return control == kShortDate ? day : rt::unpackTime(time); };
    if (!typed.isEmpty()) {
        editOf(w, control)->setText(typed);
        if (commit) {
            QTest::keyClick(box, Qt::Key_Return);
            // The step must not begin until the typed value has been accepted, or a committed row
            // would test the same path as an uncommitted one.
            QTRY_VERIFY(r.events.contains("Accepted:" + QString::number(control)));
        }
    }
    spin(box, how);
    QCOMPARE(value(), stepped);
    // The column variable named "shown" hides the helper function of that name, so the call is
    // qualified with :: to reach it.
    QCOMPARE(::shown(w, control), shown);
    QTRY_VERIFY(r.events.contains("NewSelection:" + QString::number(control)));
}

void FieldsTest::resultFieldsAreReadOnly() {
    Fields f;
    f.dayName = "Tue  ";
    rt::Window w(kWindow, f.refs());
    QVERIFY(editOf(w, kDayName)->isReadOnly());
    QVERIFY(editOf(w, kWeekday)->isReadOnly());
    QVERIFY(!editOf(w, kName)->isReadOnly());
    // The program owns a result field: copying shown values back leaves it alone.
    editOf(w, kDayName)->setText("Xyz");
    // Called without a control number, so the read-only fields are within its reach. The altered
    // "Xyz" must still not replace the value the program set.
    w.update();
    QCOMPARE(valueOf(f, kDayName), QString("Tue  "));
}

// T6 shows no hundredths: a step moves the value the field holds, not the one its text
// reads back as, until the user edits the text.
void FieldsTest::spinStepKeepsWhatThePictureHides() {
    // Static, because the constexpr definition below refers to this array, and a constant
    // expression may only refer to objects with static storage.
    static constexpr std::array<rt::ControlDef, 1> controls = {{
        {.kind = rt::ControlKind::Spin, .x = 10, .y = 10, .picture = "T6", .step = 6000},
    }};
    static constexpr rt::WindowDef def{.module = "tests",
                                       .name = "TIME$WINDOW",
                                       .title = "Time",
                                       .w = 80,
                                       .h = 30,
                                       .controls = controls};
    rt::PackedTime time = rt::packTime(3676326);  // 10:12:43.25
    rt::Window w(def, {&time});
    Recorder r;
    QVERIFY(openAndSettle(w, r));
    auto* spin = qobject_cast<QAbstractSpinBox*>(w.widget(1));
    QCOMPARE(spin->text(), QString("10:12:43AM"));
    // Two steps add 12000 to 3676326 and the quarter second stays. Had the step started from the
    // shown 10:12:43, the result would be 3688301 instead of 3688326.
    spin->stepBy(2);
    QCOMPARE(rt::unpackTime(time), 3688326);  // 10:14:43.25
    QCOMPARE(spin->text(), QString("10:14:43AM"));
    // Typed text is what it says.
    editOf(w, 1)->setText("10:20:00");
    // The edited text now counts in full: the old 43.25 seconds are dropped, and one minute after
    // 10:20:00 gives exactly 10:21:00.
    spin->stepBy(1);
    QCOMPARE(rt::unpackTime(time), 10 * 360000 + 21 * 6000 + 1);  // 10:21:00.00
}

// Defines main(), which creates the QApplication before a test constructs its first widget and
// then runs the slots. Test functions may be defined after this line, since they are found through
// their declarations in the class.
QTEST_MAIN(FieldsTest)
void FieldsTest::redisplayLeavesAControlShowingItsFieldAlone_data() {
    QTest::addColumn<int>("control");
    QTest::newRow("entry") << int(kName);
    QTest::newRow("spin") << int(kNumber);
}

void FieldsTest::redisplayLeavesAControlShowingItsFieldAlone() {
    QFETCH(int, control);
    Fields f;
    f.name = "Annabell";
    f.number = -3;
    rt::Window w(kWindow, f.refs());
    w.display();
    QLineEdit* edit = editOf(w, control);
    const QString before = edit->text();
    // Position 3 is inside both texts, which are eight and six characters long. Setting a text
    // moves the cursor to its end, so an unnecessary rewrite would show here as well as in the
    // signal count.
    edit->setCursorPosition(3);
    QSignalSpy changes(edit, &QLineEdit::textChanged);
    // The same text is not set again, so the cursor stays where it was.
    w.display();
    QCOMPARE(changes.count(), 0);
    QCOMPARE(edit->cursorPosition(), 3);
    // A changed field is shown.
    f.name = "Bob     ";
    f.number = 12;
    w.display();
    // Both fields changed, but the spy watches a single line edit, so exactly one change is
    // expected.
    QCOMPARE(changes.count(), 1);
    QVERIFY(edit->text() != before);
    QCOMPARE(edit->text(), control == kName ? QString("Bob     ") : QString("    12"));
}

#include "fields_test.moc"

void FieldsTest::typedTextThatFitsIsAccepted_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("as long as the field") << "Annabell"
                                          << "Annabell";
    // Far longer than the field, but what is cut off is blank; the text is accepted and stored as
    // "Ann" with five blanks.
    QTest::newRow("blanks beyond the field") << "Ann" + QString(30, u' ') << "Ann     ";
    // The stored text is padded to eight characters, not bytes: three letters and five blanks,
    // although the last letter takes two bytes in UTF-8.
    QTest::newRow("Latin-1 letters")
        << QString::fromUtf8("Zo\u00eb") << QString::fromUtf8("Zo\u00eb     ");
    QTest::newRow("letters beyond Latin-1")
        << QString::fromUtf8("\u0141ukasz") << QString::fromUtf8("\u0141ukasz  ");
    // The letter e and its combining mark count as one, so the text has six characters and gets
    // two blanks, though it consists of seven code points.
    QTest::newRow("a combining accent is no character of its own")
        << QString::fromUtf8("Zoe\u0308 Li") << QString::fromUtf8("Zoe\u0308 Li  ");
    // Thumb and skin tone are two code points but one character. Counted that way, three letters,
    // a blank, the emoji, a blank, "S" and "m" make eight; a cut by code points would end one
    // letter earlier.
    QTest::newRow("cut after eight characters, the emoji whole")
        << QString::fromUtf8("Ann \U0001F44D\U0001F3FD Smith")
        << QString::fromUtf8("Ann \U0001F44D\U0001F3FD Sm");
    QTest::newRow("empty") << ""
                           << "        ";
}

void FieldsTest::typedTextThatFitsIsAccepted() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Fields f;
    // Differs from each expected result and fills all eight places, so a field left unwritten, or
    // written only in part, fails the comparison.
    f.name = "Old name";
    rt::Window w(kWindow, f.refs());
    Recorder r;
    QVERIFY(openAndSettle(w, r));
    editOf(w, kName)->setText(typed);
    QTest::keyClick(w.widget(kName), Qt::Key_Return);
    QTRY_VERIFY(r.events.contains("Accepted:" + QString::number(kName)));
    QCOMPARE(valueOf(f, kName), stored);
    QVERIFY(!r.events.join(' ').contains("Rejected"));
}

namespace {

// Check boxes carry no picture; their numbers are 1 and 2, by position.
inline constexpr std::array<ControlDef, 2> kBoxes = {{
    {.kind = ControlKind::CheckBox, .x = 10, .y = 10, .text = "First"},
    {.kind = ControlKind::CheckBox, .x = 10, .y = 24, .text = "Second"},
}};
inline constexpr rt::WindowDef kBoxWindow{.module = "tests",
                                          .name = "BOXES$WINDOW",
                                          .title = "Boxes",
                                          .w = 100,
                                          .h = 40,
                                          .controls = kBoxes};

}  // namespace

// A check box shows whether its field is 0; a click stores 1 or 0 before its accepted event.
void FieldsTest::checkBoxesHoldOneOrZero() {
    std::uint8_t first = 1, second = 0;
    rt::Window w(kBoxWindow, {&first, &second});
    Recorder r;
    // Neither 0 nor 1, so the later checks can only succeed if the handler ran and read the field.
    std::uint8_t seen = 9;
    r.then = [&](const rt::Event& e) {
        if (e.kind == rt::EventKind::Accepted) seen = e.control == 1 ? first : second;
    };
    QVERIFY(openAndSettle(w, r));
    auto* box1 = qobject_cast<QCheckBox*>(w.widget(1));
    auto* box2 = qobject_cast<QCheckBox*>(w.widget(2));
    QVERIFY(box1 && box2);
    QCOMPARE(box1->text(), QString("First"));
    QVERIFY(box1->isChecked());
    QVERIFY(!box2->isChecked());

    QTest::mouseClick(box1, Qt::LeftButton);
    QTRY_VERIFY(r.events.contains("Accepted:1"));
    // The box started ticked, so the first click clears it; the second box starts clear and goes
    // the other way.
    QCOMPARE(first, std::uint8_t{0});
    QCOMPARE(seen, std::uint8_t{0});
    QTest::mouseClick(box2, Qt::LeftButton);
    QTRY_VERIFY(r.events.contains("Accepted:2"));
    QCOMPARE(second, std::uint8_t{1});
    QCOMPARE(seen, std::uint8_t{1});

    // Any number but 0 shows ticked; redisplay follows the field, update() copies back.
    first = 7;
    second = 0;
    w.display();
    QVERIFY(box1->isChecked());
    QVERIFY(!box2->isChecked());
    // Ticks the box from the program, without a click; update() then carries the state into the
    // field.
    box2->setChecked(true);
    w.update();
    // The box knows only ticked or not, so the 7 comes back as 1: a round trip through the control
    // does not keep other numbers.
    QCOMPARE(first, std::uint8_t{1});
    QCOMPARE(second, std::uint8_t{1});
    // The record still ends with the second click: the display(), setChecked() and update() calls
    // above have added no event to it.
    QCOMPARE(r.significant(), QString("OpenWindow:0 Accepted:1 Accepted:2"));
}

// A text field shows its blanks; End and a click past the text go to where the text ends, so
// what is typed there follows it instead of the blanks.
void FieldsTest::endOfATextFieldIsTheEndOfItsText() {
    Fields f;
    f.name = "Ann     ";
    rt::Window w(kWindow, f.refs());
    Recorder r;
    QVERIFY(openAndSettle(w, r));
    QLineEdit* edit = editOf(w, kName);
    QCOMPARE(edit->text(), QString("Ann     "));
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_End);
    // After "Ann", not at 8 behind the five blanks that fill the field.
    QCOMPARE(edit->cursorPosition(), 3);
    QTest::keyClicks(edit, "e B");
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_VERIFY(r.events.contains("Accepted:" + QString::number(kName)));
    // "Anne B" is six characters, so two blanks fill the field up to eight. Had End gone behind
    // the blanks, the typing would have landed after them.
    QCOMPARE(valueOf(f, kName), QString("Anne B  "));

    edit->setCursorPosition(0);
    // With Shift, End selects up to the same place, so the filling blanks stay out of the
    // selection.
    QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(edit->selectedText(), QString("Anne B"));
    // Four pixels from the right edge, at half height, lies well past the short text. The cursor
    // must settle at 6, the end of "Anne B", and the check allows the event loop time for that.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    QTRY_COMPARE(edit->cursorPosition(), 6);
    edit->selectAll();  // as the focus coming by Tab does
    QCOMPARE(edit->selectedText(), QString("Anne B"));
    QCOMPARE(edit->cursorPosition(), 6);
    // A result field is not typed into: it keeps the line edit's own End.
    QLineEdit* result = editOf(w, kDayName);
    result->setCursorPosition(0);
    QTest::keyClick(result, Qt::Key_End);
    // Here the end includes any blanks, because the comparison is with the full length of the
    // shown text.
    QCOMPARE(result->cursorPosition(), result->text().size());
}
