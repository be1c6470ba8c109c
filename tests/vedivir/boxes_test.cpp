// The toolbox's message, warning and about boxes as the user meets them: their captions,
// titles and lines, what each way of closing them returns, the beep, Return and Enter,
// and their modality over the window that opened them. Control numbers are those of the
// boxes' definitions, written out here as an independent check.

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "frame_support.h"
#include "runtime/dialog_units.h"
#include "vok16w_gui/about.h"
#include "vok16w_gui/boxes.h"
#include "window_support.h"

namespace {

constexpr char kMsgFunc[] = "VOK_MSGFUNC$SCREEN";
constexpr char kWarning[] = "VOK_WARNING$SCREEN";
constexpr char kAbout[] = "VOK_ABOUT$SCREEN";
enum : int { kLine1 = 1, kLine2, kLine3, kLeft, kRight };
constexpr int kClose = 4;
constexpr int kOk = 12;

constexpr rt::ControlDef kCallerRows[] = {{.kind = rt::ControlKind::Text, .text = "Caller"}};
constexpr rt::WindowDef kCaller{.module = "test",
                                .name = "CALLER$WINDOW",
                                .title = "Caller",
                                .w = 100,
                                .h = 40,
                                .controls = kCallerRows};

QPushButton* button(rt::Window& w, int control) {
    return qobject_cast<QPushButton*>(w.widget(control));
}

QString lineOf(rt::Window& w, int control) {
    return qobject_cast<QLabel*>(w.widget(control))->text();
}

// A line as its 50-character field shows it.
QString shownLine(const QString& text) {
    return text.left(50).leftJustified(50, u' ');
}

// The title the X server holds for `top`, as window managers read it (_NET_WM_NAME); a
// null string on another platform.
QString windowSystemTitle(QWidget& top) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return {};
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return {};
    xcb_connection_t* c = x11->connection();
    const auto atom = [c](const char* name) {
        auto* reply = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return a;
    };
    auto* reply =
        xcb_get_property_reply(c,
                               xcb_get_property(c, 0, static_cast<xcb_window_t>(top.winId()),
                                                atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 1024),
                               nullptr);
    if (!reply) return {};
    const QString title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                            xcb_get_property_value_length(reply));
    std::free(reply);
    return title.isNull() ? QStringLiteral("") : title;
}

// What a test saw of a box while it was open.
struct Seen {
    QString title;
    QStringList lines;
    QString left, right;
    QString windowSystemTitle;  // null unless on X
};

Seen look(rt::Window& w) {
    Seen s{w.widget()->windowTitle(), {}, {}, {}, windowSystemTitle(*w.widget())};
    for (int n : {kLine1, kLine2, kLine3}) s.lines << lineOf(w, n);
    if (button(w, kLeft)) s.left = button(w, kLeft)->text();
    if (button(w, kRight)) s.right = button(w, kRight)->text();
    return s;
}

// Looks at the box once it is open, then presses `control`.
std::shared_ptr<support::Watch> lookThenPress(const char* name, Seen& seen, int control) {
    return support::whenOpen(name, [&seen, control](rt::Window& w) {
        seen = look(w);
        button(w, control)->click();
    });
}

}  // namespace

class BoxesTest : public QObject {
    Q_OBJECT

  private slots:
    void buttonPairs_data() {
        QTest::addColumn<int>("yesNo");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("result");
        QTest::newRow("0 Yes") << 0 << "&Yes"
                               << "&No" << int{kLeft} << 1;
        QTest::newRow("0 No") << 0 << "&Yes"
                              << "&No" << int{kRight} << 0;
        QTest::newRow("1 Continue") << 1 << "&Continue"
                                    << "&Halt" << int{kLeft} << 1;
        QTest::newRow("1 Halt") << 1 << "&Continue"
                                << "&Halt" << int{kRight} << 0;
        QTest::newRow("2 Go") << 2 << "&Go"
                              << "&Stop" << int{kLeft} << 1;
        QTest::newRow("2 Stop") << 2 << "&Go"
                                << "&Stop" << int{kRight} << 0;
        QTest::newRow("5 left") << 5 << ""
                                << "" << int{kLeft} << 1;
        QTest::newRow("5 right") << 5 << ""
                                 << "" << int{kRight} << 0;
        QTest::newRow("255 left") << 255 << ""
                                  << "" << int{kLeft} << 1;
    }

    void buttonPairs() {
        QFETCH(int, yesNo);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(int, press);
        QFETCH(int, result);
        Seen seen;
        const auto opened = lookThenPress(kMsgFunc, seen, press);
        const int got = VOK_MsgFunc("Title", "Line", "", "", static_cast<std::uint8_t>(yesNo), 0);
        QVERIFY(opened->ok());
        QCOMPARE(got, result);
        QCOMPARE(seen.left, left);
        QCOMPARE(seen.right, right);
        QCOMPARE(rt::currentWindow(), nullptr);  // the box is gone
    }

    void titles_data() {
        QTest::addColumn<bool>("passed");
        QTest::addColumn<QString>("title2");
        QTest::addColumn<QString>("shown");
        QTest::newRow("omitted: the definition's three blanks") << false << ""
                                                                << "   ";
        QTest::newRow("empty") << true << ""
                               << "";
        QTest::newRow("blank") << true << "     "
                               << "";
        QTest::newRow("leading blanks kept, trailing dropped") << true << "  Hi  "
                                                               << "  Hi";
        QTest::newRow("60 characters cut at 50") << true << QString(60, u'T') << QString(50, u'T');
    }

    void titles() {
        QFETCH(bool, passed);
        QFETCH(QString, title2);
        QFETCH(QString, shown);
        Seen seen;
        const auto opened = lookThenPress(kMsgFunc, seen, kLeft);
        const std::string title = title2.toStdString();
        if (passed)
            (void)VOK_MsgFunc(title, "Line", "", "", 0, 0);
        else
            (void)VOK_MsgFunc("Line", "", "", 0, 0);
        QVERIFY(opened->ok());
        QCOMPARE(seen.title, shown);
        QCOMPARE(seen.lines.first(), shownLine("Line"));
        // On X the window manager shows that title too: an empty one stays empty.
        if (!seen.windowSystemTitle.isNull()) QCOMPARE(seen.windowSystemTitle, shown);
    }

    // Every overload of both boxes: which lines it fills, each shown in its 50-character
    // field, cut or padded.
    void lines_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<QStringList>("lines");
        const QString sixty = QString::fromLatin1("0123456789").repeated(6);
        QTest::newRow("message box, all three") << 0 << QStringList{sixty, "  two  ", "three   "};
        QTest::newRow("message box, no title") << 1 << QStringList{"one", "two", "three"};
        QTest::newRow("message box, two lines") << 2 << QStringList{"one", "two", ""};
        QTest::newRow("message box, Message1 only") << 3 << QStringList{sixty, "", ""};
        QTest::newRow("warning, all three") << 4 << QStringList{"one", sixty, "three"};
        QTest::newRow("warning, two lines") << 5 << QStringList{"one", "two", ""};
        QTest::newRow("warning, one line") << 6 << QStringList{"  one", "", ""};
        QTest::newRow("warning, no message") << 7 << QStringList{"", "", ""};
    }

    void lines() {
        QFETCH(int, form);
        QFETCH(QStringList, lines);
        const std::string m1 = lines[0].toStdString(), m2 = lines[1].toStdString(),
                          m3 = lines[2].toStdString();
        Seen seen;
        const auto opened =
            lookThenPress(form < 4 ? kMsgFunc : kWarning, seen, form < 4 ? kLeft : kClose);
        switch (form) {
            case 0:
                (void)VOK_MsgFunc("T", m1, m2, m3, 0, 0);
                break;
            case 1:
                (void)VOK_MsgFunc(m1, m2, m3, 0, 0);
                break;
            case 2:
                (void)VOK_MsgFunc(m1, m2, 0, 0);
                break;
            case 3:
                (void)VOK_MsgFunc(m1, 0, 0);
                break;
            case 4:
                VOK_Warning(m1, m2, m3, 0);
                break;
            case 5:
                VOK_Warning(m1, m2, 0);
                break;
            case 6:
                VOK_Warning(m1, 0);
                break;
            case 7:
                VOK_Warning(0);
                break;
        }
        QVERIFY(opened->ok());
        QStringList expected;
        for (const QString& line : lines) expected << shownLine(line);
        QCOMPARE(seen.lines, expected);
        if (form >= 4) QCOMPARE(seen.title, QString("WARNING !"));
    }

    void closedThroughTheWindowSystem() {
        const auto opened = support::whenOpen(kMsgFunc, [](rt::Window& w) { w.widget()->close(); });
        QCOMPARE(int{VOK_MsgFunc("T", "Close me", "", "", 0, 0)}, 0);
        QVERIFY(opened->ok());
        const auto warned = support::whenOpen(kWarning, [](rt::Window& w) { w.widget()->close(); });
        VOK_Warning("Close me", 0);
        QVERIFY(warned->ok());
        QCOMPARE(rt::currentWindow(), nullptr);
    }

    // Escape answers a message box as its right button does (No, Cancel), whichever pair it
    // shows, and closes the warning and about boxes, from whichever button has the focus.
    void escapeAnswersTheRightButtonOrCloses_data() {
        QTest::addColumn<int>("yesNo");
        for (const int yesNo : {0, 1, 2, 3}) QTest::addRow("pair %d", yesNo) << yesNo;
    }
    void escapeAnswersTheRightButtonOrCloses() {
        QFETCH(int, yesNo);
        const auto escape = [](rt::Window& w) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && w.widget()->isAncestorOf(focus) ? focus : w.widget(),
                            Qt::Key_Escape);
        };
        const auto opened = support::whenOpen(kMsgFunc, escape);
        QCOMPARE(int{VOK_MsgFunc("T", "Escape", "", "", static_cast<std::uint8_t>(yesNo), 0)}, 0);
        QVERIFY(opened->ok());
        const auto warned = support::whenOpen(kWarning, escape);
        VOK_Warning("Escape", 0);
        QVERIFY(warned->ok());
        const auto about = support::whenOpen(kAbout, escape);
        VOK_About();
        QVERIFY(about->ok());
        QCOMPARE(rt::currentWindow(), nullptr);
    }

    void returnAndEnterPressTheDefaultButton_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int{Qt::Key_Return};
        QTest::newRow("Enter") << int{Qt::Key_Enter};
    }

    void returnAndEnterPressTheDefaultButton() {
        QFETCH(int, key);
        bool leftIsDefault = false;
        const auto opened = support::whenOpen(kMsgFunc, [&](rt::Window& w) {
            leftIsDefault = button(w, kLeft)->isDefault() && !button(w, kRight)->isDefault();
            QTest::keyClick(w.widget(), static_cast<Qt::Key>(key));
        });
        QCOMPARE(int{VOK_MsgFunc("T", "Press Enter", "", "", 1, 0)}, 1);
        QVERIFY(opened->ok());
        QVERIFY(leftIsDefault);
        const auto warned = support::whenOpen(kWarning, [key](rt::Window& w) {
            QTest::keyClick(w.widget(), static_cast<Qt::Key>(key));
        });
        VOK_Warning("Press Enter", 0);
        QVERIFY(warned->ok());
    }

    void beepItBeepsOnceWhenTheBoxShows_data() {
        QTest::addColumn<bool>("warning");
        QTest::addColumn<int>("beepIt");
        QTest::addColumn<int>("beeps");
        QTest::newRow("message box, 0") << false << 0 << 0;
        QTest::newRow("message box, 1") << false << 1 << 1;
        QTest::newRow("message box, 9") << false << 9 << 1;
        QTest::newRow("warning, 0") << true << 0 << 0;
        QTest::newRow("warning, 1") << true << 1 << 1;
    }

    void beepItBeepsOnceWhenTheBoxShows() {
        QFETCH(bool, warning);
        QFETCH(int, beepIt);
        QFETCH(int, beeps);
        rt::beep();  // the default sound last, so that the box's code shows
        const int before = rt::beepCount();
        int whileOpen = -1;
        const auto opened = support::whenOpen(warning ? kWarning : kMsgFunc, [&](rt::Window& w) {
            whileOpen = rt::beepCount() - before;
            button(w, warning ? kClose : kLeft)->click();
        });
        const auto b = static_cast<std::uint8_t>(beepIt);
        if (warning)
            VOK_Warning("Beep?", b);
        else
            (void)VOK_MsgFunc("Beep?", 0, b);
        QVERIFY(opened->ok());
        QCOMPARE(whileOpen, beeps);  // sounded once the box showed, not when it closed
        QCOMPARE(rt::beepCount() - before, beeps);
        if (beeps > 0) QCOMPARE(rt::lastBeepSound(), 64);
    }

    // The sizes, places and captions of the definitions.
    void layout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<QRect>>("controls");  // dialog units, in control order
        QTest::newRow("message box") << kMsgFunc << QSize(229, 66)
                                     << QList<QRect>{{13, 6, 203, 10},
                                                     {13, 18, 204, 10},
                                                     {13, 30, 203, 10},
                                                     {62, 49, 44, 14},
                                                     {123, 49, 44, 14}};
        QTest::newRow("warning") << kWarning << QSize(224, 60)
                                 << QList<QRect>{{9, 6, 205, 10},
                                                 {10, 17, 204, 10},
                                                 {10, 29, 204, 10},
                                                 {96, 43, 32, 14}};
    }

    void layout() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(QList<QRect>, controls);
        QList<QRect> placed;
        QSize shown;
        bool centred = false, fixed = false;
        QString closeCaption;
        int buttonPoints = 0;
        const auto opened = support::whenOpen(name.toStdString(), [&](rt::Window& w) {
            const rt::DialogUnits u = w.dialogUnits();
            shown = QSize(w.geometry().w, w.geometry().h);
            fixed = !w.resizable();
            const QPoint centre = w.widget()->frameGeometry().center();
            const QPoint screen = QGuiApplication::primaryScreen()->availableGeometry().center();
            centred = (centre - screen).manhattanLength() <= 2;
            for (int n = 1; n <= static_cast<int>(w.definition().controls.size()); ++n)
                placed << u.fromPixels(w.widget(n)->geometry());
            buttonPoints = button(w, 4)->font().pointSize();
            closeCaption = button(w, 4)->text();
            button(w, 4)->click();
        });
        if (name == kMsgFunc)
            (void)VOK_MsgFunc("Layout", 0, 0);
        else
            VOK_Warning("Layout", 0);
        QVERIFY(opened->ok());
        QCOMPARE(shown, size);
        QVERIFY(fixed);
        QVERIFY(centred);
        QCOMPARE(placed, controls);
        QCOMPARE(buttonPoints, name == kMsgFunc ? 10 : 8);
        if (name == kWarning) QCOMPARE(closeCaption, QString("Close"));
    }

    // Over the window that opened it a box is application-modal; that window is current
    // again once the box returns.
    void modalOverItsCaller() {
        rt::Window caller(kCaller, {});
        caller.open();
        support::drain();
        QWidget* modal = nullptr;
        const auto opened = support::whenOpen(kWarning, [&](rt::Window& w) {
            modal = QApplication::activeModalWidget() == w.widget() ? w.widget() : nullptr;
            button(w, kClose)->click();
        });
        VOK_Warning("Modal", 0);
        QVERIFY(opened->ok());
        QVERIFY(modal);
        QCOMPARE(rt::currentWindow(), &caller);
        caller.close();
    }

    // A box opened while another waits returns first; the one below goes on waiting.
    void boxesStack() {
        QStringList order;
        const auto outer = support::whenOpen(kMsgFunc, [&](rt::Window& first) {
            const auto inner = support::whenOpen(kWarning, [&](rt::Window& second) {
                first.widget()->close();  // the outer box closes under the inner one
                button(second, kClose)->click();
            });
            VOK_Warning("Inner", 0);
            order << (inner->ok() ? "inner returned" : "inner never opened");
            order << (first.isOpen() ? "outer open" : "outer closed");
        });
        const int result = VOK_MsgFunc("Outer", 0, 0);
        order << "outer returned " + QString::number(result);
        QVERIFY(outer->ok());
        QCOMPARE(order, (QStringList{"inner returned", "outer closed", "outer returned 0"}));
    }

    void aboutBox_data() {
        QTest::addColumn<bool>("byOk");
        QTest::newRow("OK") << true;
        QTest::newRow("system close") << false;
    }

    void aboutBox() {
        QFETCH(bool, byOk);
        support::removeIni();
        QString title, caption;
        QRect okAt;
        QSize size, logo;
        bool centred = false;
        const auto opened = support::whenOpen(kAbout, [&](rt::Window& w) {
            title = w.widget()->windowTitle();
            size = QSize(w.geometry().w, w.geometry().h);
            const QPoint centre = w.widget()->frameGeometry().center();
            const QPoint screen = QGuiApplication::primaryScreen()->availableGeometry().center();
            centred = (centre - screen).manhattanLength() <= 2;
            caption = button(w, kOk)->text();
            okAt = w.dialogUnits().fromPixels(button(w, kOk)->geometry());
            logo = w.dialogUnits().fromPixels(w.widget(1)->size());
            if (byOk)
                button(w, kOk)->click();
            else
                w.widget()->close();
        });
        VOK_About();
        QVERIFY(opened->ok());
        QCOMPARE(title, QString("RODODODE Ziv Oveveda"));
        QCOMPARE(size, QSize(185, 211));
        QVERIFY(centred);
        QCOMPARE(caption, QString("OK"));
        QCOMPARE(okAt, QRect(75, 194, 35, 14));
        QCOMPARE(logo, QSize(106, 61));
        QCOMPARE(rt::currentWindow(), nullptr);
        QVERIFY2(!QFile::exists(support::iniFile()), "the about box keeps no placement");
    }

  private:
    support::ConfigHome home_;
};

QTEST_MAIN(BoxesTest)
#include "boxes_test.moc"
