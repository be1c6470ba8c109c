// The main menu as the user meets it: its size and place, every menu item and text of its
// definition with the style it asks for, the images, and the items' commands.

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "control_table.h"
#include "frame_support.h"
#include "globals.h"
#include "menu_order.h"
#include "runtime/dialog_units.h"
#include "windows.h"
#include "windows/main_menu.h"

namespace {

// Window titles are matched character for character, so the two spaces after the hyphen count.
constexpr char kDateTitle[] = "VOK_Tools For Windows -  Date Routines";
constexpr char kTimeTitle[] = "Test Time Routines";

// Looks only at visible windows, so one that has closed but is not yet destroyed is not counted.
// The title must match exactly, and the list comes in the order Qt reports its top-level widgets.
QList<QWidget*> windowsTitled(const QString& title) {
    QList<QWidget*> found;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == title) found << top;
    return found;
}

}  // namespace

// Drives the real menu and checks the windows, actions and INI entries that result. Each test, and
// each row of a data-driven one, starts without an INI file and has its visible windows closed
// afterwards. Program globals are not reset between tests, so a test that opens the order form
// puts the two resident flags back to 0 itself. Tests of the whole main procedure queue their
// clicks on timers first, because vedivir::Main() blocks until the menu has closed.
class MainMenuTest : public QObject {
    Q_OBJECT

    support::ConfigHome home_;

    // Starts the menu, lets events run and takes the window that is then current. A failure aborts
    // the run through qFatal, since QVERIFY returns without a value and cannot be used in a
    // function that returns a reference.
    static rt::Window& openMenu() {
        vedivir::StandardWindow::start(vedivir::makeMainMenu());
        support::drain();
        rt::Window* w = rt::currentWindow();
        if (!w || w->definition().name != "MAIN$MENUWINDOW") qFatal("the main menu did not open");
        return *w;
    }

    // Walks a snapshot of the top-level widgets and closes those still visible, the same call that
    // ends a window from outside its own buttons. The drain lets the events this causes run before
    // the next test starts.
    static void closeAll() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) top->close();
        support::drain();
    }

  private slots:
    // Qt Test runs this once before the other tests; if it fails, none of them runs.
    void initTestCase() { QVERIFY(home_.valid()); }
    // A placement saved by an earlier test would change the size and position the menu opens with,
    // so the file goes before every test.
    void init() { support::removeIni(); }
    // Runs after a failed test too, so windows left by an early return from QVERIFY do not reach
    // the next one.
    void cleanup() { closeAll(); }

    void opensCentredAtItsSize() {
        rt::Window& w = openMenu();
        QCOMPARE(w.widget()->windowTitle(), QStringLiteral("VOK Tools For Windows Demo"));
        const rt::Geometry g = w.geometry();
        QCOMPARE(g.w, 383);
        QCOMPARE(g.h, 289);
        QVERIFY(!w.maximized());
        // The frame rectangle includes the title bar and borders, so it is the whole window that
        // must be centred, not its client area.
        const QPoint centre = w.widget()->frameGeometry().center();
        const QPoint screen = QGuiApplication::primaryScreen()->availableGeometry().center();
        // Centres are whole pixels, so rounding may shift them: one pixel off in both x and y
        // gives a length of 2 and passes, two in x and one in y gives 3 and fails.
        QVERIFY2((centre - screen).manhattanLength() <= 2, "centred on the screen");
        auto* main = qobject_cast<QMainWindow*>(w.widget());
        QVERIFY(main);
        QVERIFY(main->statusBar()->isVisible());
    }

    void menuItems_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("parent");  // 0: the menu bar
        QTest::addColumn<bool>("isMenu");

        // The control number also names the row in the test output. Item 39 belongs to the Demo
        // menu (parent 1) in spite of its high number, and 12 is the separator, hence its empty
        // text.
        const struct {
            int n;
            const char* text;
            int parent;
            bool menu;
        } rows[] = {
            {1, "&Demo", 0, true},
            {2, "Date Routines", 1, false},
            {3, "Time Routines", 1, false},
            {4, "String Routines", 1, true},
            {5, "VOK_Parse", 4, false},
            {6, "VOK_Salute", 4, false},
            {7, "VOK_Capsstr", 4, false},
            {8, "Vok_MsgFunc", 1, false},
            {9, "Vok_ErrorSave", 1, false},
            {10, "&Vok_SplashTime", 1, false},
            {11, "&VOK_SplashMouse", 1, false},
            {12, "", 1, false},
            {13, "E&xit", 1, false},
            {14, "&Order", 0, false},
            {15, "&About", 0, false},
            {39, "&Business Calendar", 1, false},
        };
        for (const auto& row : rows)
            QTest::newRow(qPrintable(QString::number(row.n)))
                << row.n << QString::fromLatin1(row.text) << row.parent << row.menu;
    }

    void menuItems() {
        QFETCH(int, control);
        QFETCH(QString, text);
        QFETCH(int, parent);
        QFETCH(bool, isMenu);
        rt::Window& w = openMenu();

        QAction* action = w.action(control);
        QVERIFY(action);
        QCOMPARE(action->text(), text);
        // An action has a menu only when it opens a submenu, which here holds for 1 and 4.
        QCOMPARE(action->menu() != nullptr, isMenu);
        QCOMPARE(action->isSeparator(), control == 12);
        // A parent of 0 means the bar itself; otherwise the parent's own submenu is searched.
        // VOK_Parse (5, parent 4) is looked for in the menu of String Routines. Only membership is
        // checked here, the order in menuOrder().
        const QList<QAction*> siblings =
            parent == 0 ? qobject_cast<QMainWindow*>(w.widget())->menuBar()->actions()
                        : w.action(parent)->menu()->actions();
        QVERIFY(siblings.contains(action));
    }

    // Each menu holds its rows as the menu's table places them, with a separator wherever
    // an item asks for one above it; the original menu's rows keep their order.
    void menuOrder() {
        rt::Window& w = openMenu();
        auto* bar = qobject_cast<QMainWindow*>(w.widget())->menuBar();
        // Maps each menu's control number to its rows from top to bottom, so the loop below
        // compares the built menus with the definition.
        const QMap<int, QList<int>> expected = table::menuOrder(vedivir::defs::kMainMenu);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QList<QAction*> actions =
                it.key() == 0 ? bar->actions() : w.action(it.key())->menu()->actions();
            // Equal sizes come first, as the loop indexes the expected list by the position in the
            // built one.
            QCOMPARE(actions.size(), it.value().size());
            for (qsizetype i = 0; i < actions.size(); ++i) {
                // A 0 stands for a separator an item asked for; it has no control number, so only
                // its kind can be checked. Separator 12 is a control of its own and is compared by
                // identity.
                if (it.value()[i] != 0)
                    QCOMPARE(actions[i], w.action(it.value()[i]));
                else
                    QVERIFY(actions[i]->isSeparator());
            }
        }
        const QList<QAction*> demo = w.action(1)->menu()->actions();
        QList<QAction*> original;
        // These seven must be the first rows of the Demo menu in exactly this order, so an added
        // item such as 39 may only come after them.
        for (int n : {2, 3, 4, 8, 9, 10, 11}) original << w.action(n);
        QCOMPARE(demo.first(original.size()), original);
        // The business calendar stands above Exit's separator, Exit below it.
        QVERIFY(demo.indexOf(w.action(39)) < demo.indexOf(w.action(12)));
        QCOMPARE(demo.indexOf(w.action(13)), demo.indexOf(w.action(12)) + 1);
        QCOMPARE(w.action(4)->menu()->actions(),
                 (QList<QAction*>{w.action(5), w.action(6), w.action(7)}));
        // Only the first three entries are fixed; the bar may hold more to their right.
        QCOMPARE(bar->actions().first(3),
                 (QList<QAction*>{w.action(1), w.action(14), w.action(15)}));
    }

    void itemsOpenTheirWindows_data() {
        QTest::addColumn<int>("item");
        // The row carries the index into kWindowItems, and the test looks the entry up again. The
        // row name is the window's INI section.
        for (std::size_t i = 0; i < vedivir::defs::main_menu::kWindowItems.size(); ++i) {
            const vedivir::defs::WindowItem& row = vedivir::defs::main_menu::kWindowItems[i];
            QTest::addRow("%s", vedivir::programWindows()[row.window].section.data()) << int(i);
        }
    }

    // Every window of the list that has an item opens from it: a started one beside the
    // menu, which takes input still; a called one in front of it.
    void itemsOpenTheirWindows() {
        QFETCH(int, item);
        const vedivir::defs::WindowItem& row =
            vedivir::defs::main_menu::kWindowItems[static_cast<std::size_t>(item)];
        const vedivir::ProgramWindow& window = vedivir::programWindows()[row.window];
        rt::Window& menu = openMenu();
        // Control numbers start at 1, so 0 would mean an entry without a menu item.
        QVERIFY(row.control > 0);
        menu.action(row.control)->trigger();
        support::drain();
        rt::Window* opened = rt::currentWindow();
        // The menu itself is current before the click, so a command that opened nothing would
        // otherwise pass as having opened a window.
        QVERIFY(opened && opened != &menu);
        QCOMPARE(opened->definition().name, window.definition->name);
        QVERIFY(opened->widget()->isVisible());
        // Compares two truths: a started window must be non-modal, and one opened in any other way
        // must be modal.
        QCOMPARE(opened->widget()->windowModality() == Qt::NonModal,
                 row.how == vedivir::MenuItem::How::Start);
        QVERIFY(menu.isOpen());
        KansasResident = 0;  // the order form's presets; the later tests expect their start
        USResident = 0;
    }

    void texts_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QString>("text");  // empty: a text of the maker's, not fixed here
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QColor>("color");

        // Plain texts take the colour of the running style, so it is read from the application
        // palette instead of being written as a number.
        const QColor plain = QApplication::palette().color(QPalette::WindowText);
        const QColor navy(0, 0, 128), red(255, 0, 0), purple(128, 0, 128);
        // Positions are in dialog units. The images 18, 22 and 35 have their own table in
        // images_data().
        const struct {
            int n;
            int x, y;
            const char* text;
            int points;
            bool bold, italic;
            QColor color;
        } rows[] = {
            {16, 172, 4, "Korvane For Windows", 12, true, false, navy},
            {17, 117, 20, "A Korvane For Windows Tool Box", 10, true, false, red},
            {19, 185, 33, "by", 8, false, true, plain},
            {20, 158, 7, "for", 8, false, true, navy},
            {21, 101, 4, "VOKTools", 12, true, false, navy},
            {23, 145, 124, "", 8, false, false, plain},
            {26, 167, 154, "", 8, false, false, plain},
            {27, 119, 167, "Internet:", 8, false, false, navy},
            {28, 148, 167, "", 8, false, false, navy},
            {29, 145, 176, "email:", 8, false, false, navy},
            {30, 167, 176, "", 8, false, false, navy},
            {31, 160, 202, "In Association with...", 8, false, false, purple},
            {32, 124, 212, "", 8, false, false, purple},
            {33, 151, 222, "email:", 8, false, true, purple},
            {34, 176, 222, "", 8, false, false, purple},
            {37, 160, 254, "", 8, false, false, plain},
            {38, 172, 273, "Version 1.50", 8, false, false, navy},
        };
        for (const auto& row : rows)
            QTest::newRow(qPrintable(QString::number(row.n)))
                << row.n << QPoint(row.x, row.y) << QString::fromLatin1(row.text) << row.points
                << row.bold << row.italic << row.color;
    }

    void texts() {
        QFETCH(int, control);
        QFETCH(QPoint, position);
        QFETCH(QString, text);
        QFETCH(int, points);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QColor, color);
        rt::Window& w = openMenu();

        auto* label = qobject_cast<QLabel*>(w.widget(control));
        QVERIFY(label);
        // Where the table gives no text, the label must still show something; spaces alone do not
        // count.
        if (text.isEmpty())
            QVERIFY(!label->text().trimmed().isEmpty());
        else
            QCOMPARE(label->text(), text);
        // The label's pixel position is converted back to dialog units, which keeps the expected
        // numbers independent of the font's size on this machine.
        QCOMPARE(w.dialogUnits().fromPixels(label->pos()), position);
        QCOMPARE(label->font().pointSize(), points);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(label->font().italic(), italic);
        QCOMPARE(label->palette().color(QPalette::WindowText), color);
        // No text is cut off by the client area's right edge.
        QVERIFY(label->geometry().right() < label->parentWidget()->width());
    }

    void images_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QSize>("shownIn");  // dialog units; empty: natural size

        // A default QSize is -1 by -1 and so not valid, which makes images() skip the size check
        // for this row.
        QTest::newRow("VOK_NEW") << 18 << QPoint(77, 1) << QSize(28, 11) << QSize();
        // The picture is 260 by 106 pixels but its label measures 127 by 77 dialog units, so the
        // two sizes are checked separately.
        QTest::newRow("HOLVEN") << 22 << QPoint(128, 44) << QSize(260, 106) << QSize(127, 77);
        QTest::newRow("VOK_CONS") << 35 << QPoint(342, 255) << QSize(59, 52) << QSize();
    }

    void images() {
        QFETCH(int, control);
        QFETCH(QPoint, position);
        QFETCH(QSize, pixels);
        QFETCH(QSize, shownIn);
        rt::Window& w = openMenu();

        auto* label = qobject_cast<QLabel*>(w.widget(control));
        QVERIFY(label);
        // The pixmap keeps its natural size even where the label has a different one.
        QCOMPARE(label->pixmap().size(), pixels);
        QCOMPARE(w.dialogUnits().fromPixels(label->pos()), position);
        if (shownIn.isValid()) QCOMPARE(label->size(), w.dialogUnits().toPixels(shownIn));
        const QRect client = label->parentWidget()->rect();
        QVERIFY2(client.contains(label->geometry()), "the image lies inside the client area");
    }

    // With the fonts this machine substitutes, the texts and images still fall apart.
    void nothingOverlaps() {
        rt::Window& w = openMenu();
        // Covers every control from 16 to 38, including 24, 25 and 36, which neither the text nor
        // the image table lists.
        table::nothingOverlaps(w, {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                                   28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38});
    }

    void dateRoutinesTwiceOpensTwoWindows() {
        rt::Window& w = openMenu();
        w.action(2)->trigger();
        support::drain();
        w.action(2)->trigger();
        support::drain();
        // Two windows with the same title show that the second choice opened a new one and did not
        // just raise the first.
        QCOMPARE(windowsTitled(QString::fromLatin1(kDateTitle)).size(), 2);
        QVERIFY2(w.isOpen(), "the menu stays open beside them");
    }

    // The time routines window runs on its own thread too: the menu stays open and takes
    // input beside it.
    void timeRoutinesOpensItsWindowBesideTheMenu() {
        rt::Window& w = openMenu();
        w.action(3)->trigger();
        support::drain();
        const QList<QWidget*> opened = windowsTitled(QString::fromLatin1(kTimeTitle));
        // Also guards front() below, which needs a non-empty list.
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened.front()->isVisible());
        QCOMPARE(opened.front()->windowModality(), Qt::NonModal);
        QVERIFY2(w.isOpen(), "the menu stays open beside it");
        w.action(3)->trigger();
        support::drain();
        QCOMPARE(windowsTitled(QString::fromLatin1(kTimeTitle)).size(), 2);
    }

    // Started on its own thread: the menu goes on, and a second choice opens a second form.
    void orderOpensOrderForms() {
        rt::Window& w = openMenu();
        w.action(14)->trigger();
        support::drain();
        const QString title = QStringLiteral("VOK Tools For Windows Order Form");
        QCOMPARE(windowsTitled(title).size(), 1);
        w.action(14)->trigger();
        support::drain();
        QCOMPARE(windowsTitled(title).size(), 2);
        QVERIFY(w.isOpen());
        // The forms' presets set two program globals; the later tests expect their start.
        KansasResident = 0;
        USResident = 0;
    }

    // Every item opens its window now; the separator (12) is the one that opens nothing.
    void separatorOpensNothing() {
        rt::Window& w = openMenu();
        // Counts hidden top-level widgets as well, so even a window created but not shown would be
        // noticed. The menu is already open and part of the count.
        const auto before = QApplication::topLevelWidgets().size();
        w.action(12)->trigger();
        support::drain();
        QCOMPARE(QApplication::topLevelWidgets().size(), before);
        QVERIFY(w.isOpen());
    }

    void exitEndsTheMainProcedure_data() {
        QTest::addColumn<int>("dateWindows");
        QTest::newRow("alone") << 0;
        QTest::newRow("beside two started windows") << 2;
    }

    // Started windows do not keep the main procedure running, and the menu, not the window
    // opened last, is the one whose placement is saved.
    void exitEndsTheMainProcedure() {
        QFETCH(int, dateWindows);
        // Queued before Main() is called, as nothing after that call runs until the menu has
        // closed; the timer fires inside its event loop.
        QTimer::singleShot(50, [dateWindows] {
            rt::Window* menu = rt::currentWindow();
            if (!menu) return;
            for (int i = 0; i < dateWindows; ++i) menu->action(2)->trigger();
            // The menu's pointer is captured because a date window may be the current one by now.
            // The second delay lets the started windows open before Exit is chosen.
            QTimer::singleShot(50, [menu] { menu->action(13)->trigger(); });
        });
        vedivir::Main();  // returns only once the menu has closed
        // The date windows outlive the main procedure: with two started, both are still visible
        // here and one of them is current. cleanup() closes them.
        QCOMPARE(windowsTitled(QString::fromLatin1(kDateTitle)).size(), dateWindows);
        QCOMPARE(rt::currentWindow() == nullptr, dateWindows == 0);
        QCOMPARE(support::keysOf("Main"),
                 (QStringList{"Maximize", "XPosit", "YPosit", "Width", "Height"}));
        // The menu's own opening width, so the entry was not written from a date window.
        QCOMPARE(rt::iniRead("VEDIVIR.INI", "Main", "Width"), std::string("383"));
        QCOMPARE(rt::iniRead("VEDIVIR.INI", "Main", "Height"), std::string("289"));
    }

    // Windows the menu started and the user left open are closed on the way out, each
    // saving its placement as the user closing it would, and none is left behind.
    void windowsLeftOpenAreClosedOnTheWayOut() {
        // Only x and y of the geometry are used; the zeros for width and height are replaced by
        // the window's own size when it is moved.
        struct Left {
            int item;
            const char* section;
            rt::Geometry at;
        };
        // Date Routines, Time Routines and Order, each moved somewhere of its own.
        static const Left kLeft[] = {{2, "DateRoutines", {20, 10, 0, 0}},
                                     {3, "TimeRoutines", {60, 30, 0, 0}},
                                     {14, "Order_Form", {100, 50, 0, 0}}};
        // The lambda needs no capture because kLeft is static.
        QTimer::singleShot(50, [] {
            rt::Window* menu = rt::currentWindow();
            if (!menu) return;
            for (const Left& l : kLeft) {
                menu->action(l.item)->trigger();
                support::drain();
                rt::Window* w = rt::currentWindow();
                // Without a new window there is nothing to move, and setting the geometry would
                // move the menu instead.
                if (!w || w == menu) return;
                rt::Geometry g = w->geometry();
                w->setGeometry({l.at.x, l.at.y, g.w, g.h});
                support::drain();
            }
            QTimer::singleShot(50, [menu] { menu->action(13)->trigger(); });
        });
        vedivir::Main();
        // Main() returns with the started windows still open; it is closeOpenWindows() that closes
        // them and makes them save.
        QCOMPARE(windowsTitled(QString::fromLatin1(kDateTitle)).size(), 1);
        rt::closeOpenWindows();
        QCOMPARE(rt::currentWindow(), nullptr);
        for (QWidget* top : QApplication::topLevelWidgets()) QVERIFY(!top->isVisible());
        for (const Left& l : kLeft) {
            QCOMPARE(support::keysOf(l.section),
                     (QStringList{"Maximize", "XPosit", "YPosit", "Width", "Height"}));
            // INI values are text, so the number is converted first: the order form, moved to x
            // 100, must have saved "100".
            QCOMPARE(rt::iniRead("VEDIVIR.INI", l.section, "XPosit"), std::to_string(l.at.x));
            QCOMPARE(rt::iniRead("VEDIVIR.INI", l.section, "YPosit"), std::to_string(l.at.y));
        }
        KansasResident = 0;  // the order form's presets; the later tests expect their start
        USResident = 0;
    }

    // Its menu and status bar are not part of the placement: it reopens exactly.
    void reopensWhereItWasLeft() {
        rt::Window& w = openMenu();
        // Differs from the default in size (383 by 289) and is off centre, so reopening with the
        // defaults could not pass.
        w.setGeometry({40, 30, 300, 250});
        support::drain();
        w.action(13)->trigger();
        support::drain();
        // The first menu is gone from here on, so the checks below use the newly opened one and
        // not w.
        QVERIFY(rt::currentWindow() == nullptr);

        // init() does not run within a test, so the INI file written by Exit is still there to be
        // read.
        rt::Window& again = openMenu();
        QCOMPARE(again.geometry(), (rt::Geometry{40, 30, 300, 250}));
    }

    void globalsStartBlank() {
        vedivir::initGlobals();
        // The braces turn each global into a plain int, giving QCOMPARE the same type on both
        // sides.
        QCOMPARE(int{OrderCopies}, 1);
        QCOMPARE(int{KansasResident}, 0);
        QCOMPARE(int{USResident}, 0);
        // Text globals have a fixed length and are padded with blanks, so a blank name is 60
        // spaces and not an empty string.
        QCOMPARE(OrderName.view(), std::string_view(std::string(60, ' ')));
        QCOMPARE(OrderEmail.view(), std::string_view(std::string(80, ' ')));
        QCOMPARE(UserName.view(), std::string_view(std::string(32, ' ')));
    }
};

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MainMenuTest)
#include "main_menu_test.moc"
