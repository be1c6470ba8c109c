// The error log window as the user meets it: its two pages as the table gives them, the
// button that appends a block to ERROR.LOG (in a folder of the test's own), bad input,
// a block that cannot be written, and OK.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include <sys/stat.h>

#include "control_table.h"
#include "frame_support.h"
#include "runtime/clock.h"
#include "runtime/window.h"
#include "vok16w/error_log.h"
#include "vok16w/vok16w.h"
#include "windows.h"
#include "windows/date_routines.h"

namespace {

using rt::ControlKind;

// Numbers of the window's controls, the same ones the rows in controls() check. They don't follow
// the order on screen: the error name is 6, the number 8 and the memo 9, while prompt 7 belongs to
// field 6.
constexpr int kSheet = 2, kErrFile = 5, kErrName = 6, kErrNum = 8, kMemo1 = 9, kSave = 15, kOK = 23,
              kFailure = 24;

// Days on the runtime's calendar. 71268 leaves 1 when divided by 7, which is the weekday the date
// routines are expected to show for a Monday.
constexpr std::int32_t kMonday12Feb1996 = 71268;
// Hundredths of a second since midnight plus one, so midnight itself is 1. Here 14:05:09 gives
// 5040000 + 30000 + 900 + 1 = 5070901, which the log shows as 02:05PM with the seconds dropped.
constexpr std::int32_t kFivePast2pm = 14 * 360000 + 5 * 6000 + 9 * 100 + 1;

using table::edit;
using table::shown;

// Reads the log from the current directory, so it relies on initTestCase() having moved there. A
// log that can't be opened gives an empty list, the same as no log at all.
QStringList logLines() {
    QFile file(QStringLiteral("ERROR.LOG"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split(u'\n');
    // A file that ends in a newline splits into one empty string too many. Dropping it makes the
    // list's size the number of records, 10 for each block.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

// A log line as it stands in the file: padded with blanks to 180 characters, and cut there if
// longer. The 22 characters of "  TIME         02:05PM" are followed by 158 blanks, so comparing
// with this also checks the padding.
QString record(const QString& text) {
    return text.leftJustified(180, u' ', true);
}

// The last line of each block: 61 characters before record() pads them.
const QString kSeparator = u'!' + QString(60, u'-');

// Opens the window and hands it over ready for keyboard input. It stops the program with qFatal
// because QVERIFY returns from the function without a value, which a function returning a
// reference can't do.
rt::Window& openWindow() {
    vedivir::StandardWindow::start(vedivir::makeVokErrorSave());
    rt::Window* w = rt::currentWindow();
    if (!w || w->definition().name != "VOKERRORSAVE$WINDOW") qFatal("the window did not open");
    w->widget()->activateWindow();
    // Key events and focus changes depend on the window being active, so the tests must not type
    // before this holds.
    if (!QTest::qWaitForWindowActive(w->widget())) qFatal("the window is not active");
    support::drain();
    return *w;
}

// Types into a field and completes it with Tab (a long text as pasted).
void type(const rt::Window& w, int control, const QString& text) {
    QLineEdit* e = edit(w, control);
    e->setFocus(Qt::MouseFocusReason);
    support::drain();
    // With the old content selected, the new text replaces it instead of being added to it.
    e->selectAll();
    // Three ways in: a long text goes in with one insert, since 10,000 separate key events would
    // be slow. An empty text needs del() to remove the selection, as keyClicks with nothing to
    // type would leave the old value standing. Anything else arrives key by key.
    if (text.size() > 100)
        e->insert(text);
    else if (text.isEmpty())
        e->del();
    else
        QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Tab);
    support::drain();
}

// Clicks a button by its control number. The number must belong to a push button, or the cast
// gives null.
void press(const rt::Window& w, int button) {
    QTest::mouseClick(qobject_cast<QPushButton*>(w.widget(button)), Qt::LeftButton);
    support::drain();
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. initTestCase() and
// cleanupTestCase() run once around them all, while init() and cleanup() run around each test and,
// where there is a _data slot, around each of its rows.
class ErrorSaveTest : public QObject {
    Q_OBJECT

    support::ConfigHome home_;
    // The folder is deleted along with this object, after cleanupTestCase() has already moved the
    // process back out of it.
    QTemporaryDir logDir_;
    QString previous_;

  private slots:
    void initTestCase() {
        QVERIFY(home_.valid());
        QVERIFY(logDir_.isValid());
        previous_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(logDir_.path()));
        // Globals that the program's own start would otherwise fill. The name set here is the one
        // expected on the PROGRAM line of the log.
        ProgramName = "VEDIVIR.EXE";
        ProgramLocation = " ";
        UserName = " ";
    }
    void cleanupTestCase() { QDir::setCurrent(previous_); }
    void init() {
        support::removeIni();
        // Either call may find nothing to do, so the results are ignored. rmdir clears a planted
        // folder and remove clears a file, a FIFO or a link, so a test that stopped halfway can't
        // spoil the next one.
        QDir().rmdir(QStringLiteral("ERROR.LOG"));
        QFile::remove(QStringLiteral("ERROR.LOG"));
        // The clock is fixed before any window opens, so the date and time in the log can be
        // compared as literal text.
        rt::setFixedClock(rt::Moment{kMonday12Feb1996, kFivePast2pm});
    }
    void cleanup() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) top->close();
        support::drain();
        rt::setFixedClock(std::nullopt);
    }

    // Checks the layout of both pages against tables. In a row the number, kind, x, y, text and
    // picture come first, then the control it sits in, then width and height. Trailing values left
    // out take their defaults.
    void controls() {
        rt::Window& w = openWindow();
        QCOMPARE(w.widget()->windowTitle(), QStringLiteral("VOK_ErrorSave"));
        QCOMPARE(w.geometry().w, 286);
        QCOMPARE(w.geometry().h, 160);
        constexpr auto kText = ControlKind::Text;
        constexpr auto kPrompt = ControlKind::Prompt;
        constexpr auto kEntry = ControlKind::Entry;
        constexpr auto kButton = ControlKind::Button;
        constexpr auto kTab = ControlKind::Tab;
        constexpr int kFunction = 3, kHelp = 16;
        // The Function page's rows: y 35 for the first, the others left to the window.
        const int row2 = table::placeOf(w, kErrName).y();
        // The rows are read back from the window, so the table can't prove these entry fields' y.
        // What is tested is their order, that the last one ends above the button at 86, and that
        // each prompt shares its field's row.
        const int row3 = table::placeOf(w, kErrNum).y();
        const int row4 = table::placeOf(w, kMemo1).y();
        QVERIFY(35 < row2 && row2 < row3 && row3 < row4 && row4 + 10 < 86);
        const table::Row rows[] = {
            {1, ControlKind::Image, 260, 2, "VOK_NEW.BMP", nullptr},
            {2, ControlKind::TabSheet, 4, 4, nullptr, nullptr},
            {3, kTab, 0, 0, "Function", nullptr, kSheet},
            {4, kPrompt, 35, 35, "(ErrFile)", nullptr, kFunction},
            {5, kEntry, 66, 35, nullptr, "S40", kFunction, 137, 10},
            {6, kEntry, 66, row2, nullptr, "S40", kFunction, 137, 10},
            {7, kPrompt, 27, row2, "(ErrName)", nullptr, kFunction},
            {8, kEntry, 66, row3, nullptr, "N-6", kFunction, 28, 10},
            {9, kEntry, 66, row4, nullptr, "S40", kFunction, 137, 10},
            {10, kPrompt, 31, row4, "(Memo1)", nullptr, kFunction},
            {11, kPrompt, 31, row3, "(ErrNum)", nullptr, kFunction},
            {12, kText, 100, 89, "Vok_ErrorSave(ErrFile,ErrName,ErrNum,Memo1)", nullptr, kFunction,
             160, 10},
            {13, kText, 28, 113,
             "This Function Creates a file named 'ERROR.LOG' in the program directory", nullptr,
             kFunction},
            {14, kText, 43, 123, "and APPENDS programmer defined errors or information to itself.",
             nullptr, kFunction},
            {15, kButton, 28, 86, "VOK_ErrorSave", nullptr, kFunction, 60, 12},
            {16, kTab, 0, 0, "Help", nullptr, kSheet},
            {23, kButton, 124, 141, "OK", nullptr, 0, 35, 12},
        };
        table::check(w, rows);
        auto* sheet = qobject_cast<QTabWidget*>(w.widget(kSheet));
        QVERIFY(sheet);
        QCOMPARE(sheet->count(), 2);
        QCOMPARE(sheet->tabText(0), QStringLiteral("Function"));
        QCOMPARE(sheet->tabText(1), QStringLiteral("Help"));
        // Compared in dialog units, so the result doesn't hang on the font's pixel size. The sheet
        // ends at 4 + 134 = 138, just above the OK button at 141.
        QCOMPARE(w.dialogUnits().fromPixels(sheet->geometry()), QRect(4, 4, 277, 134));
        QVERIFY(qobject_cast<QPushButton*>(w.widget(kOK))->isDefault());
        // The badge is meant to lie over the sheet, so those two are never put in the same group.
        // The failure line is checked with the Function page's controls.
        table::nothingOverlaps(w, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, kFailure});
        table::nothingOverlaps(w, {1, kOK});
        table::nothingOverlaps(w, {kSheet, kOK});
        // The badge stands over the sheet's top right corner, in front of it and clear of
        // the tabs.
        QWidget* badge = w.widget(1);
        // tabRect() answers in the tab bar's own coordinates. Both rectangles must be brought into
        // the window's coordinates before they can be compared. Tab 1 is the last one, the nearest
        // to the badge.
        const QRect tabs = sheet->tabBar()->tabRect(1).translated(
            sheet->tabBar()->mapTo(w.widget(), QPoint(0, 0)));
        QVERIFY(!tabs.intersects(QRect(badge->mapTo(w.widget(), QPoint(0, 0)), badge->size())));
        // Qt draws later siblings over earlier ones, so a higher index means in front.
        QVERIFY(w.widget()->children().indexOf(badge) > w.widget()->children().indexOf(sheet));
        // The fields start blank or 0.
        for (const int n : {kErrFile, kErrName, kMemo1}) QCOMPARE(shown(w, n), QString(40, u' '));
        // The picture N-6 gives six places with the number at the right: five blanks and the 0.
        QCOMPARE(shown(w, kErrNum), QStringLiteral("     0"));

        // The Help page's controls are checked only once it is the current page. The badge and OK
        // belong to the window and not to a page, so they must still be visible afterwards.
        sheet->setCurrentIndex(1);
        support::drain();
        const table::Row help[] = {
            {17, kText, 11, 31,
             "In Real Life you would probably call the Function as follows:", nullptr, kHelp},
            {18, kText, 11, 52, "Vok_ErrorSave(ProcedureFile,ERROR(),ERRCODE(),Message)", nullptr,
             kHelp, 260, 12},
            {19, kText, 67, 73, "ProcedureFile :   Any Legal String", nullptr, kHelp},
            {20, kText, 79, 84, "ERROR() :  Runtime ERROR() Function", nullptr, kHelp},
            {21, kText, 69, 95, "ERRCODE() :  Runtime ERRORCODE() Function", nullptr, kHelp},
            {22, kText, 79, 105, "Message :   Any Legal String", nullptr, kHelp},
        };
        table::check(w, help);
        table::nothingOverlaps(w, {17, 18, 19, 20, 21, 22});
        QVERIFY(w.widget(1)->isVisible());
        QVERIFY(w.widget(kOK)->isVisible());
    }

    void emptyFieldsGiveABlockOfLabels() {
        rt::Window& w = openWindow();
        press(w, kSave);
        const QStringList lines = logLines();
        QCOMPARE(lines.size(), 10);
        QCOMPARE(lines[0], record(QStringLiteral("  DATE         Feb 12, 1996")));
        QCOMPARE(lines[1], record(QStringLiteral("  TIME         02:05PM")));
        QCOMPARE(lines[3], record(QStringLiteral("  ERRORCODE()  0")));
        QCOMPARE(lines[4], record(QStringLiteral("  ERROR()      ")));
        QCOMPARE(lines[5], record(QStringLiteral("  ERRORFILE    ")));
        QCOMPARE(lines[6], record(QStringLiteral("  PROGRAM      VEDIVIR.EXE")));
        QCOMPARE(lines[8], record(QStringLiteral("  USER MEMO    ")));
        QCOMPARE(lines[9], record(kSeparator));
        // A block that was written leaves the failure line blank.
        QCOMPARE(w.widget(kFailure)->property("text").toString().trimmed(), QString());
    }

    // Pressed twice: two blocks, the same but for the time; the fields keep their values.
    void pressedTwiceAppendsTwoBlocks() {
        rt::Window& w = openWindow();
        type(w, kErrFile, QStringLiteral("VEDIVIR.INI"));
        type(w, kErrName, QStringLiteral("File not found"));
        type(w, kErrNum, QStringLiteral("-5"));
        type(w, kMemo1, QStringLiteral("placement lost"));
        press(w, kSave);
        // A minute is 6000 hundredths, so this moves the clock on ten minutes, from 02:05PM to
        // 02:15PM.
        rt::setFixedClock(rt::Moment{kMonday12Feb1996, kFivePast2pm + 6000 * 10});
        press(w, kSave);

        const QStringList lines = logLines();
        QCOMPARE(lines.size(), 20);
        QCOMPARE(lines[3], record(QStringLiteral("  ERRORCODE()  -5")));
        QCOMPARE(lines[4], record(QStringLiteral("  ERROR()      File not found")));
        QCOMPARE(lines[5], record(QStringLiteral("  ERRORFILE    VEDIVIR.INI")));
        QCOMPARE(lines[8], record(QStringLiteral("  USER MEMO    placement lost")));
        QCOMPARE(lines[9], record(kSeparator));
        QCOMPARE(lines[11], record(QStringLiteral("  TIME         02:15PM")));
        QCOMPARE(lines[19], record(kSeparator));
        for (int i = 2; i < 10; ++i) QCOMPARE(lines[10 + i], lines[i]);
        // The log has the number without padding, as "-5", while the field shows it right-aligned
        // in its six places.
        QCOMPARE(shown(w, kErrNum), QStringLiteral("    -5"));
        QCOMPARE(shown(w, kErrFile), QStringLiteral("VEDIVIR.INI").leftJustified(40));
    }

    // Switching pages only redisplays: what was typed stays and is what the button writes.
    void switchingPagesKeepsTheFields() {
        rt::Window& w = openWindow();
        type(w, kMemo1, QStringLiteral("kept"));
        auto* sheet = qobject_cast<QTabWidget*>(w.widget(kSheet));
        sheet->setCurrentIndex(1);
        support::drain();
        sheet->setCurrentIndex(0);
        support::drain();
        QCOMPARE(shown(w, kMemo1), QStringLiteral("kept").leftJustified(40));
        press(w, kSave);
        // value() gives an empty string when the line is absent, so a missing log fails the
        // comparison instead of stopping the program.
        QCOMPARE(logLines().value(8), record(QStringLiteral("  USER MEMO    kept")));
    }

    // Bad input in the number field: a beep, the field shown again as it was, and the
    // block carries the number it held.
    void badNumberIsRejected_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters") << "abc";
        QTest::newRow("letters after a digit") << "12a";
        // 40000 and -40000 both fit the six places of the picture, so these two rows test the
        // limits of 16 bits, 32767 and -32768, apart from the length.
        QTest::newRow("above the 16-bit range") << "40000";
        QTest::newRow("below the 16-bit range") << "-40000";
        QTest::newRow("more digits than the picture") << "1234567";
        QTest::newRow("a fraction") << "1.5";
        QTest::newRow("10,000 characters") << QString(10000, u'9');
    }

    void badNumberIsRejected() {
        QFETCH(QString, typed);
        rt::Window& w = openWindow();
        // A 7 is put in first so that a field restored to its old value can be told from one reset
        // to 0.
        type(w, kErrNum, QStringLiteral("7"));
        const int beeps = rt::beepCount();
        type(w, kErrNum, typed);
        // One beep for the whole entry, not one for each wrong character.
        QCOMPARE(rt::beepCount(), beeps + 1);
        QCOMPARE(shown(w, kErrNum), QStringLiteral("     7"));
        press(w, kSave);
        QCOMPARE(logLines().value(3), record(QStringLiteral("  ERRORCODE()  7")));
    }

    // What the pictures allow: an empty number is 0, and a text field takes any text up to
    // its 40 characters; of 10,000 pasted over it, it keeps the first 40 and says the rest
    // was cut.
    void inputThePicturesTake() {
        rt::Window& w = openWindow();
        type(w, kErrNum, QStringLiteral("7"));
        const int beeps = rt::beepCount();
        type(w, kErrNum, QString());
        QCOMPARE(shown(w, kErrNum), QStringLiteral("     0"));
        const QString longText = QStringLiteral("0123456789").repeated(1000);
        for (const int field : {kErrFile, kErrName, kMemo1}) {
            // A short value goes in first, so the later check of the first 40 characters would
            // show if the paste had been added after it.
            type(w, field, QStringLiteral("held"));
            type(w, field, longText);
            QCOMPARE(edit(w, field)->property("refusal").toString(),
                     QStringLiteral("This field holds at most 40 characters. The rest was cut."));
        }
        QCOMPARE(shown(w, kErrFile), longText.left(40));
        // Neither the emptied number nor the cut text counts as bad input, so nothing has beeped
        // since the 7.
        QCOMPARE(rt::beepCount(), beeps);
        press(w, kSave);
        const QStringList lines = logLines();
        QCOMPARE(lines.value(3), record(QStringLiteral("  ERRORCODE()  0")));
        // 15 characters of label and 40 of text make 55, well within the 180 of a record, so
        // nothing more is lost in the log.
        QCOMPARE(lines.value(4), record(QStringLiteral("  ERROR()      ") + longText.left(40)));
        QCOMPARE(lines.value(5), record(QStringLiteral("  ERRORFILE    ") + longText.left(40)));
        QCOMPARE(lines.value(8), record(QStringLiteral("  USER MEMO    ") + longText.left(40)));
    }

    // A block that cannot be written is said so, with the runtime's message, and a beep;
    // the next block that is written clears the message. Something planted in the log's
    // place takes no block: a FIFO or a link to /dev/null would swallow it unseen.
    void aFailureIsShown_data() {
        QTest::addColumn<int>("planted");
        QTest::addColumn<QString>("message");
        QTest::newRow("a folder") << 0 << QStringLiteral("Cannot open ERROR.LOG: Is a directory");
        QTest::newRow("a FIFO") << 1
                                << QStringLiteral(
                                       "Cannot open ERROR.LOG: it is not a regular file");
        QTest::newRow("a link to /dev/null")
            << 2 << QStringLiteral("Cannot open ERROR.LOG: it is a symbolic link, not followed");
    }
    // Plants an obstacle under the log's name, presses the button, then removes the obstacle and
    // presses again in the same window.
    void aFailureIsShown() {
        QFETCH(int, planted);
        QFETCH(QString, message);
        const QByteArray log = QByteArrayLiteral("ERROR.LOG");
        switch (planted) {
            case 0:
                QVERIFY(QDir().mkdir(QString::fromLatin1(log)));
                break;  // fails for root too
            case 1:
                // Nothing here reads from the FIFO, so an ordinary blocking open for writing would
                // wait for a reader and hang the test.
                QCOMPARE(::mkfifo(log.constData(), 0600), 0);
                break;
            default:
                QVERIFY(QFile::link(QStringLiteral("/dev/null"), QString::fromLatin1(log)));
        }
        rt::Window& w = openWindow();
        const int beeps = rt::beepCount();
        press(w, kSave);
        auto* failure = qobject_cast<QLabel*>(w.widget(kFailure));
        QVERIFY(failure);
        // The label may carry padding, so it is trimmed before the comparison. The text is a fixed
        // beginning followed by the message from the data row.
        QCOMPARE(failure->text().trimmed(), QStringLiteral("Block not written: ") + message);
        QVERIFY(failure->isVisible());
        // The whole message fits its line.
        QVERIFY(failure->fontMetrics().horizontalAdvance(failure->text().trimmed()) <=
                failure->width());
        QCOMPARE(rt::beepCount(), beeps + 1);
        QVERIFY(w.isOpen());

        // A folder needs rmdir, as QFile::remove doesn't delete folders. For the link, remove
        // takes away the link itself and leaves /dev/null alone.
        if (planted == 0)
            QVERIFY(QDir().rmdir(QString::fromLatin1(log)));
        else
            QVERIFY(QFile::remove(QString::fromLatin1(log)));
        press(w, kSave);
        QCOMPARE(failure->text().trimmed(), QString());
        // Exactly one block: the one that failed earlier was not kept and written later.
        QCOMPARE(logLines().size(), 10);
    }

    // The failure, once shown, is not left behind in the error code: the date and time
    // routines answer in the window that was open and in one opened after, as they did.
    void aFailureLeavesTheDatesAlone() {
        using vedivir::defs::kDateRoutines;
        vedivir::StandardWindow::start(vedivir::makeDateRoutines());
        support::drain();
        rt::Window* dates = rt::currentWindow();
        QVERIFY(dates && dates->definition().name == "DATEROUTINES$WINDOW");
        const int weekday = rt::controlNumber(kDateRoutines, "Weekday");
        const int fmatLong = rt::controlNumber(kDateRoutines, "FmatLong");
        const QString before = shown(*dates, fmatLong);
        // Without this, two blank fields would count as equal further down and the test would
        // prove nothing.
        QVERIFY(!before.trimmed().isEmpty());

        // A folder in the log's place makes the coming press fail, as in the first row of
        // aFailureIsShown().
        QVERIFY(QDir().mkdir(QStringLiteral("ERROR.LOG")));
        rt::Window& w = openWindow();
        press(w, kSave);
        QVERIFY(!w.widget(kFailure)->property("text").toString().trimmed().isEmpty());

        // Posts the event as if the date had been entered again, so the open window has to work
        // out its answers after the failure and can't just go on showing the old ones.
        dates->post(rt::EventKind::NewSelection, rt::controlNumber(kDateRoutines, "DateIn"));
        support::drain();
        QCOMPARE(shown(*dates, fmatLong), before);
        QCOMPARE(shown(*dates, weekday).trimmed(), QStringLiteral("1"));
        vedivir::StandardWindow::start(vedivir::makeDateRoutines());
        support::drain();
        rt::Window* later = rt::currentWindow();
        // currentWindow() must now be a new window, otherwise the check below would look at the
        // first one again.
        QVERIFY(later && later != dates);
        QCOMPARE(shown(*later, fmatLong), before);
        vedivir::StandardWindow::start(vedivir::makeTimeRoutines());
        support::drain();
        // The routines are also called directly, past any window: 20 * 360000 + 1 is eight in the
        // evening, so the answer must be 1.
        QCOMPARE(VOK_IsTimePM(20 * 360000 + 1), std::int16_t{1});
        QVERIFY(!VOK_FmatDate(1, 81638).empty());
        QVERIFY(QDir().rmdir(QStringLiteral("ERROR.LOG")));
    }

    void okClosesAndSaves() {
        rt::Window& w = openWindow();
        // Closing may delete the widget. A QPointer turns null when that happens, so the wait
        // below can accept either a deleted window or a hidden one.
        QPointer<QWidget> top = w.widget();
        press(w, kOK);
        QTRY_VERIFY(!top || !top->isVisible());
        // init() removed the ini file, so these keys come from this closing. The lists are
        // compared in order, too.
        QCOMPARE(support::keysOf(QStringLiteral("VokErrorSave")),
                 (QStringList{"Maximize", "XPosit", "YPosit", "Width", "Height"}));
        // The same units as geometry() in controls(), not pixels.
        QCOMPARE(support::iniNumber("VokErrorSave", "Width"), 286);
        QCOMPARE(support::iniNumber("VokErrorSave", "Height"), 160);
        QVERIFY(!QFile::exists(QStringLiteral("ERROR.LOG")));  // OK writes nothing
    }

    void theMenuStartsIt() {
        vedivir::StandardWindow::start(vedivir::makeMainMenu());
        support::drain();
        rt::Window* menu = rt::currentWindow();
        QVERIFY(menu);
        // 9 is the number of the menu's item, and triggering it takes the same path as choosing it
        // by hand.
        menu->action(9)->trigger();  // Vok_ErrorSave
        support::drain();
        rt::Window* w = rt::currentWindow();
        QVERIFY(w && w->definition().name == "VOKERRORSAVE$WINDOW");
        // The window must not block the menu, which stays open behind it.
        QCOMPARE(w->widget()->windowModality(), Qt::NonModal);
        QVERIFY(menu->isOpen());
    }
};

// The main made here creates the application object before the test object, so the widgets have
// what they need and one test object, with its one folder, serves all the tests.
QTEST_MAIN(ErrorSaveTest)
#include "error_save_test.moc"
