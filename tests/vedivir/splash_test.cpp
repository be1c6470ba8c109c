// The two splash windows and the about box as the main menu calls them: their texts and
// styles, the timed close that nothing the user does stops, the mouse close that only the
// region sets off, their placement, and the menu waiting while any of the three is open.
// Control numbers are those of the definitions, written out here as an independent check.

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "frame_support.h"
#include "runtime/dialog_units.h"
#include "window_support.h"
#include "windows.h"

namespace {

// The same string tells whenOpen which window to wait for and make which one to build, so a data
// row needs to carry just the name.
constexpr char kTimed[] = "SPLASHTIME$MENUWINDOW";
constexpr char kMouse[] = "SPLASHMOUSE$MENUWINDOW";
constexpr char kDateTitle[] = "VOK_Tools For Windows -  Date Routines";
// Valid for the mouse splash alone: in the timed splash control 5 is the text "for".
constexpr int kRegion = 5;
constexpr int kMenuDateRoutines = 2, kMenuSplashTime = 10, kMenuSplashMouse = 11, kMenuAbout = 15;

// Any name other than kTimed gives the mouse splash, so callers pass one of the two constants
// above. The about box isn't built here; its test opens it through the menu.
std::unique_ptr<vedivir::StandardWindow> make(const QString& name) {
    return name == kTimed ? vedivir::makeSplashTime() : vedivir::makeSplashMouse();
}

}  // namespace

// The tests arm support::whenOpen first and open the window afterwards, because call() doesn't
// return until the window has closed. The callback therefore does its checks while the window is
// up and either closes it or leaves it to close itself. A QVERIFY or QCOMPARE that fails inside a
// callback leaves the callback alone, so the code after call() still runs.
class SplashTest : public QObject {
    Q_OBJECT

    support::ConfigHome home_;

  private slots:
    // A failure here makes Qt Test skip all the test functions, so none of them runs without a
    // valid configuration home.
    void initTestCase() { QVERIFY(home_.valid()); }
    // Qt Test runs this before each test function and again before each data row. A placement
    // saved by one run, such as 390 by 210, thus can't reach a later one that expects the defined
    // 383 by 207.
    void init() { support::removeIni(); }

    // One row per text control. Positions are in dialog units, not pixels. Controls 3 and 8 of the
    // timed splash and 5 of the mouse splash have no row; imageFrameAndRegion checks them.
    void texts_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("control");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("text");  // empty: the maker's, of the implementer's choosing
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QColor>("color");
        // Taken from the running application's palette, so the expected colour follows the
        // platform's style instead of assuming black.
        const QColor plain = QApplication::palette().color(QPalette::WindowText);
        const QColor navy(0, 0, 128), red(255, 0, 0);
        const struct {
            const char* window;
            int n, x, y;
            const char* text;
            int points;
            bool bold, italic;
            QColor color;
        } rows[] = {
            {kTimed, 1, 172, 4, "Korvane For Windows", 12, true, false, navy},
            {kTimed, 2, 117, 20, "A Korvane For Windows Tool Box", 10, true, false, red},
            {kTimed, 4, 185, 33, "by", 8, false, true, plain},
            {kTimed, 5, 158, 7, "for", 8, false, true, navy},
            {kTimed, 6, 101, 4, "VOKTools", 12, true, false, navy},
            {kTimed, 7, 149, 47, "", 8, false, false, plain},
            {kTimed, 9, 168, 59, "", 8, false, false, plain},
            {kTimed, 10, 160, 107, "This Timed Window", 8, false, false, plain},
            {kTimed, 11, 149, 72, "", 8, false, false, plain},
            {kTimed, 12, 137, 130, "VOK_SplashTime", 14, true, false, navy},
            {kTimed, 13, 168, 118, "Demonstrates", 8, false, true, plain},
            {kTimed, 14, 167, 86, "", 8, false, false, plain},
            {kTimed, 15, 135, 149, "This window will close in 5 seconds.", 8, false, false, plain},
            {kMouse, 1, 172, 4, "Korvane For Windows", 12, true, false, navy},
            {kMouse, 2, 117, 20, "A Korvane For Windows Tool Box", 10, true, false, red},
            {kMouse, 4, 185, 33, "by", 8, false, true, plain},
            {kMouse, 6, 169, 110, "Splash Region", 8, false, false, plain},
            {kMouse, 7, 169, 121, "Demonstrates", 8, false, true, plain},
            {kMouse, 8, 158, 7, "for", 8, false, true, navy},
            {kMouse, 9, 101, 4, "VOKTools", 12, true, false, navy},
            {kMouse, 10, 149, 47, "", 8, false, false, plain},
            {kMouse, 11, 168, 59, "", 8, false, false, plain},
            {kMouse, 12, 149, 72, "", 8, false, false, plain},
            {kMouse, 13, 167, 86, "", 8, false, false, plain},
            {kMouse, 14, 141, 151, "Any mouse movement inside this", 8, false, false, plain},
            {kMouse, 15, 132, 132, "VOK_SplashMouse", 14, true, false, navy},
            {kMouse, 16, 151, 161, "box will close the window.", 8, false, false, plain},
        };
        // The tag joins window and control number, as in "SPLASHTIME$MENUWINDOW 7", which keeps it
        // unique although both windows use the same numbers.
        for (const auto& r : rows)
            QTest::newRow(qPrintable(QString("%1 %2").arg(r.window).arg(r.n)))
                << QString(r.window) << r.n << QPoint(r.x, r.y) << QString::fromLatin1(r.text)
                << r.points << r.bold << r.italic << r.color;
    }

    // Opens the window afresh for each row and checks one label in it, together with the window's
    // title and size.
    void texts() {
        QFETCH(QString, window);
        QFETCH(int, control);
        QFETCH(QPoint, at);
        QFETCH(QString, text);
        QFETCH(int, points);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QColor, color);
        const auto seen = support::whenOpen(window.toStdString(), [&](rt::Window& w) {
            // The cast gives null when the control isn't a label, and the QVERIFY then leaves the
            // callback before the pointer is used.
            auto* label = qobject_cast<QLabel*>(w.widget(control));
            QVERIFY(label);
            QCOMPARE(w.widget()->windowTitle(), QString("VOK Tools For Windows Demo"));
            QCOMPARE(QSize(w.geometry().w, w.geometry().h), QSize(383, 207));
            // Where the row gives no text, whatever the label shows is accepted as long as it
            // isn't blank; trimming makes a label of spaces fail.
            if (text.isEmpty())
                QVERIFY(!label->text().trimmed().isEmpty());
            else
                QCOMPARE(label->text(), text);
            // Converting the pixel position back to dialog units lets the table hold the
            // definition's own numbers, whatever the font makes of them in pixels.
            QCOMPARE(w.dialogUnits().fromPixels(label->pos()), at);
            QCOMPARE(label->font().pointSize(), points);
            QCOMPARE(label->font().bold(), bold);
            QCOMPARE(label->font().italic(), italic);
            QCOMPARE(label->palette().color(QPalette::WindowText), color);
            // QRect::right() is the last pixel column inside, left + width - 1. A label at 10 that
            // is 90 wide ends at 99 and just fits a parent 100 wide; one pixel more fails.
            QVERIFY(label->geometry().right() < label->parentWidget()->width());
            w.widget()->close();
        });
        make(window)->call();
        QVERIFY(seen->ok());
    }

    // The badge, the timed splash's frame and the mouse splash's region.
    void imageFrameAndRegion() {
        // Filled in by the callbacks and compared after the calls, since each window is a
        // temporary that is gone once its call statement ends. For the same reason regionWidget is
        // used only inside its callback.
        QRect box, region;
        QSize badge;
        QWidget* regionWidget = nullptr;
        const auto timed = support::whenOpen(kTimed, [&](rt::Window& w) {
            badge = qobject_cast<QLabel*>(w.widget(3))->pixmap().size();
            box = w.dialogUnits().fromPixels(w.widget(8)->geometry());
            w.widget()->close();
        });
        make(kTimed)->call();
        const auto mouse = support::whenOpen(kMouse, [&](rt::Window& w) {
            region = w.dialogUnits().fromPixels(w.widget(kRegion)->geometry());
            regionWidget = w.widget(kRegion);
            // Invisible: it paints nothing over the texts inside it.
            QVERIFY(!regionWidget->autoFillBackground());
            w.widget()->close();
        });
        make(kMouse)->call();
        QVERIFY(timed->ok() && mouse->ok());
        // The badge is measured in pixels of its pixmap, while the frame and the region below are
        // in dialog units.
        QCOMPARE(badge, QSize(28, 11));
        QCOMPARE(box, QRect(75, 104, 233, 62));
        // The region spans 98 to 284 across and 105 to 179 down. "Splash Region" at (169, 110)
        // starts inside it, the maker's name at (149, 47) well above;
        // mouseSplashClosesInItsRegionOnly relies on both.
        QCOMPARE(region, QRect(98, 105, 187, 75));
    }

    // Moved, resized and clicked, it still closes by itself, with no other input; its
    // placement is saved.
    void timedSplashClosesByItself() {
        // Starts false, so the test also fails if the callback never runs.
        bool stillOpen = false;
        const auto seen = support::whenOpen(kTimed, [&](rt::Window& w) {
            // Differs from the defined 383 by 207, so the saved numbers checked below can only
            // stem from this change.
            w.setGeometry({20, 30, 400, 220});
            QTest::mouseClick(w.widget(10), Qt::LeftButton);
            // Lets the events of the resize and the click run before isOpen() is read. The
            // callback then returns without closing anything, which leaves the closing to the
            // window itself.
            support::drain();
            stillOpen = w.isOpen();
        });
        make(kTimed)->call();  // returns once it has closed
        QVERIFY(seen->ok());
        QVERIFY(stillOpen);
        // Comparing the lists checks the order of the keys as well as their names.
        QCOMPARE(support::keysOf("SplashTime"),
                 (QStringList{"Maximize", "XPosit", "YPosit", "Width", "Height"}));
        QCOMPARE(support::iniNumber("SplashTime", "XPosit"), 20);
        QCOMPARE(support::iniNumber("SplashTime", "Width"), 400);
    }

    // Moves anywhere outside the region, over texts and the window's edges, leave it open;
    // the first move into the region, even over a text inside it, closes it.
    void mouseSplashClosesInItsRegionOnly() {
        QStringList log;
        const auto seen = support::whenOpen(kMouse, [&](rt::Window& w) {
            const QRect r = w.widget(kRegion)->geometry();
            // Worked out from the region's actual pixel geometry, so they stay just beyond its
            // edges at any font size. With a left edge at 100, the corner point lies at 98.
            const QPoint outside[] = {
                {2, 2},
                w.widget(10)->geometry().center(),  // the maker's name
                {r.left() - 2, r.top() - 2},
                {r.right() + 2, r.center().y()},
                {r.center().x(), r.bottom() + 2},
                {w.widget(1)->parentWidget()->width() - 2,
                 w.widget(1)->parentWidget()->height() - 2},
            };
            // One check after the loop is enough: a window closed by any of these moves reads as
            // closed there.
            for (const QPoint& p : outside) support::pointTo(w, p);
            log << (w.isOpen() ? "open after moves outside" : "closed outside");
            // The pointer lands on a label lying over the region, so this covers a move that meets
            // the text first.
            support::pointTo(w, w.widget(6)->geometry().center());  // "Splash Region", inside
            log << (w.isOpen() ? "open after a move inside" : "closed by the region");
        });
        make(kMouse)->call();
        QVERIFY(seen->ok());
        QCOMPARE(log, (QStringList{"open after moves outside", "closed by the region"}));
        // Closing through the region must save the placement too, with the same five keys as the
        // timed splash.
        QCOMPARE(support::keysOf("SplashMouse").size(), 5);
    }

    // Escape closes the mouse splash as the window system's close does: placement saved.
    void escapeClosesTheMouseSplash() {
        support::removeIni();
        const auto seen = support::whenOpen(
            kMouse, [](rt::Window& w) { QTest::keyClick(w.widget(), Qt::Key_Escape); });
        make(kMouse)->call();
        QVERIFY(seen->ok());
        // init removed the file beforehand, so the five keys come from this close.
        QCOMPARE(support::keysOf("SplashMouse").size(), 5);
    }

    void bothReopenWhereTheyWereLeft_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("section");
        QTest::newRow("timed") << kTimed << "SplashTime";
        QTest::newRow("mouse") << kMouse << "SplashMouse";
    }

    void bothReopenWhereTheyWereLeft() {
        QFETCH(QString, window);
        QFETCH(QString, section);
        const auto first = support::whenOpen(window.toStdString(), [](rt::Window& w) {
            w.setGeometry({33, 44, 390, 210});
            // The new geometry has to settle before the close that saves it.
            support::drain();
            w.widget()->close();  // the window system's close
        });
        make(window)->call();
        rt::Geometry again;
        const auto second = support::whenOpen(window.toStdString(), [&](rt::Window& w) {
            again = w.geometry();
            w.widget()->close();
        });
        // A second, newly built window: it can know the geometry only from what the first close
        // saved, as init doesn't run between the two calls.
        make(window)->call();
        QVERIFY(first->ok() && second->ok());
        QCOMPARE(again, (rt::Geometry{33, 44, 390, 210}));
        // Still five keys, so the second close replaced the entries and added none.
        QCOMPARE(support::keysOf(section).size(), 5);
    }

    // While a called window is open the menu takes no input, and a command that reaches it
    // anyway waits until the window has closed.
    void menuWaitsWhileOneIsOpen_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("name");
        QTest::newRow("about box") << kMenuAbout << "VOK_ABOUT$SCREEN";
        QTest::newRow("timed splash") << kMenuSplashTime << kTimed;
        QTest::newRow("mouse splash") << kMenuSplashMouse << kMouse;
    }

    void menuWaitsWhileOneIsOpen() {
        QFETCH(int, item);
        QFETCH(QString, name);
        rt::Window* menu = &support::startMainMenu();
        bool modal = false, waited = false;
        const auto seen = support::whenOpen(name.toStdString(), [&](rt::Window& w) {
            modal = QApplication::activeModalWidget() == w.widget();
            // Triggering the action directly gets round the modal block that stops clicks, which
            // is how a command reaches the waiting menu.
            menu->action(kMenuDateRoutines)->trigger();
            support::drain();
            waited = support::windowsTitled(kDateTitle).isEmpty();
            // Each window is closed in its own way. Posting the timer event spares the test the
            // five seconds' wait.
            if (name == kTimed)
                w.post(rt::EventKind::Timer);  // its five seconds are up
            else if (name == kMouse)
                support::pointTo(w, w.widget(kRegion)->geometry().center());
            else
                qobject_cast<QPushButton*>(w.widget(12))->click();  // OK
        });
        menu->action(item)->trigger();
        // The QTRY macros keep the event loop running while they wait, so the called window can
        // finish and the held-back command can then open exactly one date window.
        QTRY_VERIFY(seen->ok());
        QTRY_COMPARE(support::windowsTitled(kDateTitle).size(), 1);
        QVERIFY(modal);
        QVERIFY(waited);
        QVERIFY(menu->isOpen());
        // Closes the menu and the date window, so that the next row starts with neither and its
        // title search finds nothing left over.
        support::closeAllWindows();
    }
};

QTEST_MAIN(SplashTest)
#include "splash_test.moc"
