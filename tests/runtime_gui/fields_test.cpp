// Bound fields: shown through their pictures, read back, rejected when they cannot hold
// what was typed, and stepped by their spin boxes.

#include <cstring>
#include <string>

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QTest>

#include "fixture.h"
#include "runtime/calendar.h"

using namespace fixture;

namespace {

const std::int32_t k12Feb1996 = rt::daysFromCivil(2, 12, 1996);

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
    switch (control) {
        case kLowDate:
            return QString("%1/%2/%3").arg(f.lowDate.month).arg(f.lowDate.day).arg(f.lowDate.year);
        case kStdDate:
            return QString("%1/%2/%3").arg(f.stdDate.month).arg(f.stdDate.day).arg(f.stdDate.year);
        case kNumber:
            return QString::number(f.number);
        case kMonth:
            return QString::number(f.month);
        case kDayName:
            return QString::fromLatin1(f.dayName, 5);
        case kWeekday:
            return QString::number(f.weekday);
        case kDateIn:
            return QString::number(f.dateIn);
        case kDosShort:
            return QString::number(f.dosShort);
        case kName:
            return QString::fromLatin1(f.name, 8);
        case kBig:
            return QString::number(f.big);
        case kTime:
            return QString("%1:%2:%3.%4")
                .arg(f.time.hours)
                .arg(f.time.minutes)
                .arg(f.time.seconds)
                .arg(f.time.hundredths);
    }
    return {};
}

}  // namespace

class FieldsTest : public QObject {
    Q_OBJECT

  private slots:
    void displayShowsFieldsThroughPictures_data();
    void displayShowsFieldsThroughPictures();
    void updateReadsTypedTextBack_data();
    void updateReadsTypedTextBack();
    void rejectedInputLeavesTheField_data();
    void rejectedInputLeavesTheField();
    void committedTextUpdatesTheFieldFirst();
    void spinStepsWithinItsRange_data();
    void spinStepsWithinItsRange();
    void resultFieldsAreReadOnly();
};

void FieldsTest::displayShowsFieldsThroughPictures_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("text");
    QTest::newRow("packed date, D2") << int(kLowDate) << "02/12/1996";
    QTest::newRow("day number in int32, D1") << int(kDateIn) << "02/12/96";
    QTest::newRow("int16, N-6, negative") << int(kNumber) << "    -3";
    QTest::newRow("uint8, N2") << int(kMonth) << " 6";
    QTest::newRow("text, S5") << int(kDayName) << "Mon  ";
    QTest::newRow("int16, N6") << int(kWeekday) << "    43";
    QTest::newRow("uint16, N6") << int(kDosShort) << "  8272";
    QTest::newRow("text, S8, cut") << int(kName) << "Annabell";
    QTest::newRow("int32, N-13") << int(kBig) << "      -123456";
    QTest::newRow("packed time, T6") << int(kTime) << "02:05:09PM";
    QTest::newRow("no date shows blank") << int(kStdDate) << "          ";
}

void FieldsTest::displayShowsFieldsThroughPictures() {
    QFETCH(int, control);
    QFETCH(QString, text);
    Fields f;
    f.lowDate = {12, 2, 1996};
    f.dateIn = k12Feb1996;
    f.number = -3;
    std::memcpy(f.dayName, "Mon  ", 5);
    f.weekday = 43;
    f.dosShort = 8272;
    std::memcpy(f.name, "Annabell", 8);
    f.big = -123456;
    f.time = {0, 9, 5, 14};
    rt::Window w(kWindow, f.refs());
    w.display(control);
    QCOMPARE(shown(w, control), text);
    // display(0) shows every control the same way.
    editOf(w, control)->clear();
    w.display();
    QCOMPARE(shown(w, control), text);
}

void FieldsTest::updateReadsTypedTextBack_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("redisplayed");
    QTest::newRow("D2 into packed date") << int(kLowDate) << "7/10/1960"
                                         << "7/10/1960"
                                         << "07/10/1960";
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
    QTest::newRow("N-13 into int32") << int(kBig) << "-2147483648"
                                     << "-2147483648"
                                     << "  -2147483648";
    QTest::newRow("T6 into packed time") << int(kTime) << "02:05:09PM"
                                         << "14:5:9.0"
                                         << "02:05:09PM";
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
    editOf(w, control)->setText(typed);
    w.update(control);
    QCOMPARE(valueOf(f, control), stored);
    editOf(w, control)->setText("garbage");
    w.display(control);
    QCOMPARE(shown(w, control), redisplayed);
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
    QTest::newRow("above the spin range") << int(kMonth) << "13" << true;
    QTest::newRow("below the spin range") << int(kMonth) << "0" << false;
    QTest::newRow("beyond int16") << int(kNumber) << "40000" << true;
    QTest::newRow("beyond uint16") << int(kDosShort) << "65536" << false;
    QTest::newRow("negative in unsigned picture") << int(kDosShort) << "-1" << true;
    QTest::newRow("beyond int32") << int(kBig) << "9999999999" << true;
    QTest::newRow("number text") << int(kBig) << "12a" << false;
    QTest::newRow("bad time") << int(kTime) << "25:61:00PM" << true;
    QTest::newRow("five-digit year") << int(kStdDate) << "1/1/99999" << false;
}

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
    const QString before = valueOf(f, control);
    QLineEdit* edit = editOf(w, control);
    edit->setText(typed);
    if (byReturnKey)
        QTest::keyClick(w.widget(control), Qt::Key_Return);
    else
        w.update(control);
    const QString rejected = "Rejected:" + QString::number(control);
    QTRY_VERIFY(r.events.contains(rejected));
    QCOMPARE(valueOf(f, control), before);
    QVERIFY(!r.events.contains("Accepted:" + QString::number(control)));
    QVERIFY(!r.events.contains("NewSelection:" + QString::number(control)));
    // The standard frame redisplays a rejected control from its unchanged field.
    w.display(control);
    QVERIFY(shown(w, control) != typed);
}

void FieldsTest::committedTextUpdatesTheFieldFirst() {
    Fields f;
    f.lowDate = {12, 2, 1996};
    rt::Window w(kWindow, f.refs());
    Recorder r;
    QString seen;
    r.then = [&](const rt::Event& e) {
        if (e.kind == rt::EventKind::NewSelection) seen = valueOf(f, e.control);
    };
    QVERIFY(openAndSettle(w, r));
    editOf(w, kLowDate)->setText("3/1/1996");
    QTest::keyClick(w.widget(kLowDate), Qt::Key_Return);
    QTRY_VERIFY(r.events.contains("Accepted:8"));
    QCOMPARE(r.significant(), QString("OpenWindow:0 NewSelection:8 Accepted:8"));
    QCOMPARE(seen, QString("3/1/1996"));
}

void FieldsTest::spinStepsWithinItsRange_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("changed");
    QTest::newRow("date up one day") << int(kLowDate) << 1 << "2/13/1996" << true;
    QTest::newRow("date over the month end") << int(kLowDate) << 17 << "2/29/1996" << true;
    QTest::newRow("date down into January") << int(kLowDate) << -12 << "1/31/1996" << true;
    QTest::newRow("day number") << int(kDateIn) << 2 << QString::number(k12Feb1996 + 2) << true;
    QTest::newRow("N2 stops at the top of its range") << int(kMonth) << 30 << "12" << true;
    QTest::newRow("N2 stays at its top") << int(kMonth) << 1 << "12" << false;
    QTest::newRow("N2 stops at the bottom") << int(kMonth) << -30 << "1" << true;
    QTest::newRow("N-6 into negatives") << int(kNumber) << -3 << "-3" << true;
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
    f.month = control == kMonth && !changed ? 12 : 6;
    f.dosShort = 65530;
    rt::Window w(kWindow, f.refs());
    Recorder r;
    QString seen;
    r.then = [&](const rt::Event& e) {
        if (e.kind == rt::EventKind::NewSelection) seen = valueOf(f, e.control);
    };
    QVERIFY(openAndSettle(w, r));
    qobject_cast<QAbstractSpinBox*>(w.widget(control))->stepBy(steps);
    QCOMPARE(valueOf(f, control), stored);
    const QString selection = "NewSelection:" + QString::number(control);
    if (changed) {
        QTRY_VERIFY(r.events.contains(selection));
        QCOMPARE(seen, stored);  // the field was updated before the event
    } else {
        QTest::qWait(20);
        QVERIFY(!r.events.contains(selection));
    }
}

void FieldsTest::resultFieldsAreReadOnly() {
    Fields f;
    std::memcpy(f.dayName, "Tue  ", 5);
    rt::Window w(kWindow, f.refs());
    QVERIFY(editOf(w, kDayName)->isReadOnly());
    QVERIFY(editOf(w, kWeekday)->isReadOnly());
    QVERIFY(!editOf(w, kName)->isReadOnly());
    // The program owns a result field: copying shown values back leaves it alone.
    editOf(w, kDayName)->setText("Xyz");
    w.update();
    QCOMPARE(valueOf(f, kDayName), QString("Tue  "));
}

QTEST_MAIN(FieldsTest)
#include "fields_test.moc"
