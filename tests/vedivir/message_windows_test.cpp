// The message demonstration window and its help window as the user meets them: their
// controls, what each button opens with the values typed and picked, the last result, the
// help windows, placement, and a box opened while a window called from the main menu
// waits under it. Control numbers are those of the definitions, written out here as an
// independent check.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "frame_support.h"
#include "runtime/dialog_units.h"
#include "window_support.h"
#include "windows.h"

namespace {

constexpr char kMsgFuncWindow[] = "VOKMSGFUNC$WINDOW";
constexpr char kHelpWindow[] = "MESG_HELP$WINDOW";
constexpr char kMsgFuncBox[] = "VOK_MSGFUNC$SCREEN";
constexpr char kWarningBox[] = "VOK_WARNING$SCREEN";
constexpr char kHelpTitle[] = "VOK_MsgFunc Help";

// Controls of VOKMSGFUNC$WINDOW.
enum : int {
    kTitle2 = 2,
    kMessage1 = 3,
    kMessage2 = 5,
    kMessage3 = 7,
    kYesNo = 9,
    kBeepIt = 11,
    kCallFunc = 15,
    kShowMsgFunc = 18,
    kShowWarning = 19,
    kClose = 21,
    kHelp = 22,
};
constexpr int kBoxLeft = 4, kBoxRight = 5, kWarningClose = 4, kHelpClose = 21;

// Controls of the main menu that open windows of this test.
constexpr int kMenuDateRoutines = 2, kMenuSalute = 6, kMenuMsgFunc = 8, kMenuSplashTime = 10,
              kMenuSplashMouse = 11;
constexpr int kSaluteClose = 12;

QPushButton* button(rt::Window& w, int control) {
    return qobject_cast<QPushButton*>(w.widget(control));
}

QString label(rt::Window& w, int control) {
    return qobject_cast<QLabel*>(w.widget(control))->text();
}

rt::Window& openMessageWindow() {
    vedivir::StandardWindow::start(vedivir::makeVokMsgFunc());
    support::drain();
    rt::Window* w = rt::currentWindow();
    if (!w || w->definition().name != kMsgFuncWindow) qFatal("the message window did not open");
    w->widget()->activateWindow();
    if (!QTest::qWaitForWindowActive(w->widget())) qFatal("the message window is not active");
    return *w;
}

// Types into an entry as the user does; the text reaches its field when the focus leaves.
void type(rt::Window& w, int control, const QString& text) {
    if (!w.widget()->isActiveWindow()) {
        w.widget()->activateWindow();
        if (!QTest::qWaitForWindowActive(w.widget())) qFatal("the window is not active");
        support::drain();  // its gain-focus event redisplays every control
    }
    auto* edit = qobject_cast<QLineEdit*>(w.widget(control));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Picks a list's item as the user does.
void pick(rt::Window& w, int control, const QString& item) {
    auto* list = qobject_cast<QComboBox*>(w.widget(control));
    const int index = list->findText(item);
    if (index < 0) qFatal("no such item");
    list->setCurrentIndex(index);
    emit list->activated(index);
    support::drain();
}

// Clicks a button with the mouse, which takes the focus from the entry typed into last.
void press(rt::Window& w, int control) {
    QTest::mouseClick(w.widget(control), Qt::LeftButton);
}

struct BoxSeen {
    QString title, left, right;
    QStringList lines;
};

// Looks at the box that `name` opens, then presses its button `control`.
std::shared_ptr<support::Watch> lookThenPress(const char* name, BoxSeen& seen, int control) {
    return support::whenOpen(name, [&seen, control](rt::Window& box) {
        seen.title = box.widget()->windowTitle();
        for (int n : {1, 2, 3}) seen.lines << label(box, n).trimmed();
        seen.left = button(box, 4)->text();
        if (box.definition().controls.size() > 4) seen.right = button(box, 5)->text();
        button(box, control)->click();
    });
}

// The middle of the mouse splash's region, in its client area.
QPoint regionCentre(rt::Window& splash) {
    return splash.widget(5)->geometry().center();
}

}  // namespace

class MessageWindowsTest : public QObject {
    Q_OBJECT

    support::ConfigHome home_;

  private slots:
    void initTestCase() { QVERIFY(home_.valid()); }
    void init() { support::removeIni(); }
    void cleanup() { support::closeAllWindows(); }

    void controls_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("at");  // dialog units; an empty size: natural
        QTest::addColumn<QString>("text");
        const struct {
            int n;
            const char* kind;
            QRect at;
            const char* text;
        } rows[] = {
            {1, "QLabel", {90, 8, 0, 0}, "(Title2)"},
            {2, "QLineEdit", {117, 8, 0, 0}, ""},
            {3, "QLineEdit", {117, 30, 0, 0}, ""},
            {4, "QLabel", {74, 31, 0, 0}, "(Message1)"},
            {5, "QLineEdit", {117, 47, 0, 0}, ""},
            {6, "QLabel", {74, 48, 0, 0}, "(Message2)"},
            {7, "QLineEdit", {117, 64, 0, 0}, ""},
            {8, "QLabel", {74, 65, 0, 0}, "(Message3)"},
            {9, "QComboBox", {132, 91, 32, 14}, "0"},
            {10, "QLabel", {136, 79, 0, 0}, "(YesNo)"},
            {11, "QComboBox", {202, 91, 33, 14}, "0"},
            {12, "QLabel", {6, 114, 0, 0}, "Displays a message box with the parameters passed."},
            {13, "QLabel", {206, 79, 25, 12}, "(BeepIt)"},
            {14,
             "QLabel",
             {70, 126, 0, 0},
             "CallFunc = VOK_MsgFunc(Title2,Message1,Message2,Message3,YesNo,Beepit)"},
            {15, "QLabel", {140, 136, 0, 0}, "  0"},
            {16, "QLabel", {6, 155, 0, 0}, "Displays a warning box with the paramters passed."},
            {17, "QLabel", {70, 136, 0, 0}, "Returns (CallFunc) ="},
            {18, "QPushButton", {6, 126, 0, 0}, "VOK_MsgFunc"},
            {19, "QPushButton", {6, 167, 0, 0}, "VOK_Warning"},
            {20, "QLabel", {70, 167, 0, 0}, "VOK_Warning(Message1,Message2,Message3,BeepIt)"},
            {21, "QPushButton", {182, 189, 35, 14}, "Close"},
            {22, "QPushButton", {112, 189, 0, 0}, "Help"},
        };
        for (const auto& row : rows)
            QTest::newRow(qPrintable(QString::number(row.n)))
                << row.n << QString(row.kind) << row.at << QString::fromLatin1(row.text);
    }

    void controls() {
        QFETCH(int, control);
        QFETCH(QString, kind);
        QFETCH(QRect, at);
        QFETCH(QString, text);
        rt::Window& w = openMessageWindow();
        QCOMPARE(w.widget()->windowTitle(), QString("Post Message Box Information"));
        QCOMPARE(QSize(w.geometry().w, w.geometry().h), QSize(329, 204));
        QWidget* widget = w.widget(control);
        QVERIFY(widget);
        QCOMPARE(widget->metaObject()->className(), kind);
        const QRect placed = w.dialogUnits().fromPixels(widget->geometry());
        QCOMPARE(placed.topLeft(), at.topLeft());
        if (!at.size().isEmpty()) QCOMPARE(placed.size(), at.size());
        if (kind == "QLineEdit") text = QString(50, u' ');  // a blank 50-character field
        QCOMPARE(widget->property(kind == "QComboBox" ? "currentText" : "text").toString(), text);
        QVERIFY2(widget->geometry().right() < widget->parentWidget()->width(),
                 "inside the client area");
    }

    void listsAndTips() {
        rt::Window& w = openMessageWindow();
        auto* yesNo = qobject_cast<QComboBox*>(w.widget(kYesNo));
        auto* beepIt = qobject_cast<QComboBox*>(w.widget(kBeepIt));
        QCOMPARE(yesNo->count(), 3);
        QCOMPARE(yesNo->itemText(2), QString("2"));
        QCOMPARE(yesNo->maxVisibleItems(), 3);
        QCOMPARE(beepIt->count(), 2);
        QCOMPARE(beepIt->maxVisibleItems(), 2);
        QCOMPARE(yesNo->toolTip(),
                 QString("Select the buttons you want. (Your choices are 0, 1 or 2.)"));
        QCOMPARE(beepIt->toolTip(), QString("Your choices are 0 = No Bell, 1 = Sound Bell."));
        QCOMPARE(w.widget(kHelp)->toolTip(), QString("Press for help with (YesNo) and (BeepIt)."));
        QVERIFY(button(w, kClose)->isDefault());
        // Focus on opening is control 1, the prompt, which hands it to its entry.
        QTRY_COMPARE(QApplication::focusWidget(), w.widget(kTitle2));
    }

    // What the user types and picks is what the box shows; the result follows the prompt.
    void messageBoxAndItsResult_data() {
        QTest::addColumn<QString>("yesNo");
        QTest::addColumn<int>("press");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("result");
        QTest::newRow("2, Go") << "2" << int{kBoxLeft} << "&Go"
                               << "&Stop"
                               << "  1";
        QTest::newRow("2, Stop") << "2" << int{kBoxRight} << "&Go"
                                 << "&Stop"
                                 << "  0";
        QTest::newRow("1, Halt") << "1" << int{kBoxRight} << "&Continue"
                                 << "&Halt"
                                 << "  0";
        QTest::newRow("0, Yes") << "0" << int{kBoxLeft} << "&Yes"
                                << "&No"
                                << "  1";
    }

    void messageBoxAndItsResult() {
        QFETCH(QString, yesNo);
        QFETCH(int, press);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, result);
        rt::Window& w = openMessageWindow();
        type(w, kTitle2, "Question");
        type(w, kMessage1, "First");
        type(w, kMessage2, "Second");
        type(w, kMessage3, "Third");
        pick(w, kYesNo, yesNo);
        BoxSeen seen;
        const auto opened = lookThenPress(kMsgFuncBox, seen, press);
        ::press(w, kShowMsgFunc);
        QTRY_VERIFY(opened->ok());
        QTRY_COMPARE(label(w, kCallFunc), result);
        QCOMPARE(seen.title, QString("Question"));
        QCOMPARE(seen.lines, (QStringList{"First", "Second", "Third"}));
        QCOMPARE(seen.left, left);
        QCOMPARE(seen.right, right);
    }

    // A text field takes any text: the first 50 characters of a very long one, with no
    // rejection and no beep; the other fields keep what they held.
    void longTextIsCutAtFifty() {
        rt::Window& w = openMessageWindow();
        type(w, kMessage2, "Kept");
        auto* edit = qobject_cast<QLineEdit*>(w.widget(kMessage1));
        edit->setFocus();
        edit->setText(QString(10000, u'x') + "y");  // pasted
        edit->setModified(true);
        const int beeps = rt::beepCount();
        BoxSeen seen;
        const auto opened = lookThenPress(kMsgFuncBox, seen, kBoxRight);
        press(w, kShowMsgFunc);
        QTRY_VERIFY(opened->ok());
        QCOMPARE(seen.lines, (QStringList{QString(50, u'x'), "Kept", ""}));
        QCOMPARE(edit->text(), QString(50, u'x'));
        QCOMPARE(rt::beepCount(), beeps);
    }

    // Every text is passed, so a blank Title2 empties the title.
    void allBlankShowsAnEmptyTitle() {
        rt::Window& w = openMessageWindow();
        BoxSeen seen;
        const auto opened = lookThenPress(kMsgFuncBox, seen, kBoxLeft);
        press(w, kShowMsgFunc);
        QTRY_VERIFY(opened->ok());
        QCOMPARE(seen.title, QString());
        QCOMPARE(seen.lines, (QStringList{"", "", ""}));
        QCOMPARE(seen.left, QString("&Yes"));
        QCOMPARE(seen.right, QString("&No"));
        QTRY_COMPARE(label(w, kCallFunc), QString("  1"));
    }

    void warningIgnoresTitleAndYesNoAndKeepsTheResult() {
        rt::Window& w = openMessageWindow();
        BoxSeen first;
        const auto msg = lookThenPress(kMsgFuncBox, first, kBoxLeft);
        press(w, kShowMsgFunc);
        QTRY_COMPARE(label(w, kCallFunc), QString("  1"));
        type(w, kTitle2, "Not a warning title");
        type(w, kMessage1, "Careful");
        pick(w, kYesNo, "1");
        BoxSeen seen;
        const auto warned = lookThenPress(kWarningBox, seen, kWarningClose);
        press(w, kShowWarning);
        QTRY_VERIFY(warned->ok());
        support::drain();
        QCOMPARE(seen.title, QString("WARNING !"));
        QCOMPARE(seen.lines, (QStringList{"Careful", "", ""}));
        QCOMPARE(seen.left, QString("Close"));
        QCOMPARE(label(w, kCallFunc), QString("  1"));
    }

    void beepItMakesEitherBoxBeep_data() {
        QTest::addColumn<int>("show");
        QTest::addColumn<QString>("beepIt");
        QTest::addColumn<int>("beeps");
        QTest::newRow("message box, 1") << int{kShowMsgFunc} << "1" << 1;
        QTest::newRow("message box, 0") << int{kShowMsgFunc} << "0" << 0;
        QTest::newRow("warning, 1") << int{kShowWarning} << "1" << 1;
        QTest::newRow("warning, 0") << int{kShowWarning} << "0" << 0;
    }

    void beepItMakesEitherBoxBeep() {
        QFETCH(int, show);
        QFETCH(QString, beepIt);
        QFETCH(int, beeps);
        rt::Window& w = openMessageWindow();
        pick(w, kBeepIt, beepIt);
        const int before = rt::beepCount();
        BoxSeen seen;
        const auto opened =
            lookThenPress(show == kShowMsgFunc ? kMsgFuncBox : kWarningBox, seen, 4);
        press(w, show);
        QTRY_VERIFY(opened->ok());
        support::drain();
        QCOMPARE(rt::beepCount() - before, beeps);
    }

    // Each press starts one more help window beside the message window.
    void helpStartsAnotherWindowEachTime() {
        rt::Window& w = openMessageWindow();
        press(w, kHelp);
        support::drain();
        QCOMPARE(support::windowsTitled(kHelpTitle).size(), 1);
        rt::Window* help = rt::currentWindow();
        QVERIFY(help && help->definition().name == kHelpWindow);
        help->setGeometry({30, 40, 227, 114});
        press(w, kHelp);
        support::drain();
        QCOMPARE(support::windowsTitled(kHelpTitle).size(), 2);
        QVERIFY(w.isOpen());

        press(*help, kHelpClose);
        QTRY_COMPARE(support::windowsTitled(kHelpTitle).size(), 1);
        QCOMPARE(support::keysOf("Mesg_Help"),
                 (QStringList{"Maximize", "XPosit", "YPosit", "Width", "Height"}));
        QCOMPARE(support::iniNumber("Mesg_Help", "XPosit"), 30);
        QCOMPARE(support::iniNumber("Mesg_Help", "YPosit"), 40);
    }

    void helpWindowTexts_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("text");
        const struct {
            int n, x, y;
            const char* text;
        } rows[] = {
            {1, 5, 17, "Parameter"},
            {2, 57, 17, "Value"},
            {3, 88, 17, "Left Button"},
            {4, 157, 17, "Right Button"},
            {5, 101, 7, "Text for Message Buttons"},
            {6, 8, 28, "(YesNo)"},
            {7, 64, 28, "0"},
            {8, 99, 28, "Yes"},
            {9, 172, 28, "No"},
            {10, 64, 39, "1"},
            {11, 91, 39, "Continue"},
            {12, 170, 39, "Halt"},
            {13, 64, 49, "2"},
            {14, 101, 49, "Go"},
            {15, 169, 49, "Stop"},
            {16, 8, 66, "(BeepIt)"},
            {17, 64, 66, "0"},
            {18, 88, 76, "Sound Beep after opening window."},
            {19, 64, 76, "1"},
            {20, 88, 66, "Do not sound beep after window open."},
            {21, 97, 98, "Close"},
        };
        for (const auto& row : rows)
            QTest::newRow(qPrintable(QString::number(row.n)))
                << row.n << QPoint(row.x, row.y) << QString::fromLatin1(row.text);
    }

    void helpWindowTexts() {
        QFETCH(int, control);
        QFETCH(QPoint, at);
        QFETCH(QString, text);
        vedivir::StandardWindow::start(vedivir::makeMesgHelp());
        support::drain();
        rt::Window* help = rt::currentWindow();
        QVERIFY(help && help->definition().name == kHelpWindow);
        QCOMPARE(help->widget()->windowTitle(), QString(kHelpTitle));
        QCOMPARE(QSize(help->geometry().w, help->geometry().h), QSize(227, 114));
        QWidget* widget = help->widget(control);
        QCOMPARE(widget->property("text").toString(), text);
        QCOMPARE(help->dialogUnits().fromPixels(widget->pos()), at);
        QVERIFY2(widget->geometry().right() < widget->parentWidget()->width(),
                 "inside the client area");
    }

    void closeSavesThePlacement_data() {
        QTest::addColumn<bool>("byReturn");
        QTest::newRow("Close") << false;
        QTest::newRow("Return no control takes presses Close") << true;
    }

    void closeSavesThePlacement() {
        QFETCH(bool, byReturn);
        rt::Window& w = openMessageWindow();
        w.setGeometry({20, 30, 340, 210});
        support::drain();
        // Return in an entry completes the entry; one that no control takes presses the
        // default button.
        if (byReturn) {
            w.focus(kYesNo);
            QTest::keyClick(w.widget(), Qt::Key_Return);
        } else
            press(w, kClose);
        QTRY_VERIFY(support::windowsTitled("Post Message Box Information").isEmpty());
        QCOMPARE(support::keysOf("VOKMsgFunc"),
                 (QStringList{"Maximize", "XPosit", "YPosit", "Width", "Height"}));
        rt::Window& again = openMessageWindow();
        QCOMPARE(again.geometry(), (rt::Geometry{20, 30, 340, 210}));
    }

    void mainMenuStartsIt() {
        rt::Window* menu = &support::startMainMenu();
        menu->action(kMenuMsgFunc)->trigger();
        support::drain();
        menu->action(kMenuMsgFunc)->trigger();
        support::drain();
        QCOMPARE(support::windowsTitled("Post Message Box Information").size(), 2);
        QVERIFY(menu->isOpen());
    }

    // The message window runs beside the main menu, which has called a window and waits
    // for it. A box opened from the message window stacks over the called window: that
    // window cannot be reached until the box has closed, but a splash that closes by itself
    // may go first. Either way both loops end and every window is left as it should be.
    void boxOverAWindowTheMenuCalled_data() {
        QTest::addColumn<int>("calledItem");
        QTest::addColumn<QString>("calledName");
        QTest::addColumn<QString>("section");
        QTest::newRow("box first, then the mouse splash")
            << kMenuSplashMouse << "SPLASHMOUSE$MENUWINDOW"
            << "SplashMouse";
        QTest::newRow("the timed splash first, under the box")
            << kMenuSplashTime << "SPLASHTIME$MENUWINDOW"
            << "SplashTime";
        QTest::newRow("box first, then the salute window") << kMenuSalute << "VOKSALUTE$WINDOW"
                                                           << "VOKSalute";
    }

    void boxOverAWindowTheMenuCalled() {
        QFETCH(int, calledItem);
        QFETCH(QString, calledName);
        QFETCH(QString, section);
        const bool timed = calledItem == kMenuSplashTime, salute = calledItem == kMenuSalute;
        rt::Window* menu = &support::startMainMenu();
        menu->action(kMenuMsgFunc)->trigger();
        support::drain();
        rt::Window* message = rt::currentWindow();
        QVERIFY(message && message->definition().name == kMsgFuncWindow);

        QObject guard;  // ends the timers below with the test
        QStringList log;
        rt::Window* called = nullptr;  // the window the menu called, valid while its call runs
        QPointer<QWidget> calledWidget;
        bool openUnderBox = false;
        std::shared_ptr<support::Watch> boxSeen;
        const auto calledSeen = support::whenOpen(calledName.toStdString(), [&](rt::Window& s) {
            called = &s;
            calledWidget = s.widget();
            boxSeen = support::whenOpen(kMsgFuncBox, [&](rt::Window& box) {
                if (timed) {
                    called->post(rt::EventKind::Timer);  // its five seconds are up
                    // Once closed, its call returns and the window is gone: only the widget's
                    // guard may be asked.
                    QTRY_VERIFY(!calledWidget);
                    log << "splash closed";
                } else if (salute) {
                    openUnderBox = called->isOpen();
                } else {
                    // The box is application-modal: the pointer cannot reach the region.
                    support::pointTo(*called, regionCentre(*called));
                    openUnderBox = called->isOpen();
                    support::pointTo(*called, QPoint(2, 2));  // and leaves it again
                }
                // The menu's call is still held under the box, unless the window it called
                // has closed: then the menu goes on at once, whoever else waits for a box.
                menu->action(kMenuDateRoutines)->trigger();
                support::drain();
                if (support::windowsTitled("VOK_Tools For Windows -  Date Routines").isEmpty())
                    log << "menu waits";
                button(box, kBoxLeft)->click();
                log << "box closed";
                if (timed) return;
                // Once the box has gone, the called window can be reached.
                QTimer::singleShot(20, &guard, [&] {
                    if (!calledWidget) return;
                    log << "still open";
                    if (salute)
                        button(*called, kSaluteClose)->click();
                    else
                        support::pointTo(*called, regionCentre(*called));
                });
            });
            // The message window is behind the called one; the program presses its button.
            button(*message, kShowMsgFunc)->click();
        });
        menu->action(calledItem)->trigger();
        QTRY_VERIFY(calledSeen->ok() && boxSeen && boxSeen->ok());
        QTRY_COMPARE(label(*message, kCallFunc), QString("  1"));
        QTRY_VERIFY(!calledWidget);  // closed: it is gone with the call that ran it
        QCOMPARE(openUnderBox, !timed);
        // The menu's call has returned: its waiting command runs, and it takes new ones.
        QTRY_COMPARE(support::windowsTitled("VOK_Tools For Windows -  Date Routines").size(), 1);
        QCOMPARE(log, timed ? (QStringList{"splash closed", "box closed"})
                            : (QStringList{"menu waits", "box closed", "still open"}));
        QCOMPARE(support::keysOf(section).size(), 5);
        QVERIFY(message->isOpen());
        QVERIFY(menu->isOpen());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
};

QTEST_MAIN(MessageWindowsTest)
#include "message_windows_test.moc"
