// Windows called from the commands of started windows: each is modal to its caller alone,
// the caller's command goes on when its own called window closes, whatever order the
// called windows close in, and every other window takes input meanwhile.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <xcb/xcb.h>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <cstring>

#include "frame_support.h"
#include "standard_window.h"
#include "windows.h"
#include "windows/main_menu.h"

Q_DECLARE_METATYPE(std::vector<int>)

namespace {

using rt::EventKind;
using vedivir::Command;
using vedivir::StandardWindow;
using vedivir::Step;

enum : int { kAsk = 1 };

constexpr rt::ControlDef kControls[] = {
    {.kind = rt::ControlKind::Button, .x = 10, .y = 10, .w = 40, .h = 14, .text = "Ask"},
};
constexpr rt::WindowDef kDef{.module = "test",
                             .name = "ASK$WINDOW",
                             .title = "Ask",
                             .w = 120,
                             .h = 60,
                             .controls = kControls};

std::vector<std::string> journal;

// Stays open until it is closed; its window is found by its caller's name.
class Answer final : public StandardWindow {
  public:
    explicit Answer(std::string of) : StandardWindow(kDef, "Answer", kAsk), of_(std::move(of)) {}
    inline static std::map<std::string, rt::Window*> open;

  private:
    Step postOpen() override {
        open[of_] = &window();
        return Step::Continue;
    }
    std::string of_;
};

// Its button calls an Answer; the rest of the command runs when that has closed. Every
// timer event it handles is written down, so that one held while it calls shows.
class Asker final : public StandardWindow {
  public:
    explicit Asker(std::string name, int asks = 1)
        : StandardWindow(kDef, "Asker", kAsk), name_(std::move(name)), asks_(asks) {}
    inline static std::map<std::string, rt::Window*> open;

  private:
    Step postOpen() override {
        open[name_] = &window();
        return Step::Continue;
    }
    Step command(const rt::Event& e) override {
        if (e.kind == EventKind::Timer) journal.push_back(name_ + " timer");
        return Step::Continue;
    }
    Command calls(const rt::Event& e) override {
        if (e.kind != EventKind::Accepted || e.control != kAsk) co_return Step::Continue;
        for (int i = 1; i <= asks_; ++i) {
            const std::string answer = i == 1 ? name_ : name_ + std::to_string(i);
            journal.push_back(name_ + " asks");
            co_await callWindow(std::make_unique<Answer>(answer));
            journal.push_back(answer + " answered");
        }
        co_return Step::Continue;
    }
    std::string name_;
    int asks_;
};

// Clicks the Ask button as the platform delivers a click, so that a window blocked by a
// modal one does not get it.
void clickAsk(rt::Window& w) {
    QWidget* button = w.widget(kAsk);
    QWidget* top = w.widget();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                      button->mapTo(top, button->rect().center()));
    support::drain();
}

// The window the X server holds `top` to stand over (WM_TRANSIENT_FOR), as window managers
// read it; 0 for none.
xcb_window_t ownerOnX(xcb_connection_t* c, QWidget& top) {
    auto* reply =
        xcb_get_property_reply(c,
                               xcb_get_property(c, 0, static_cast<xcb_window_t>(top.winId()),
                                                XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
                               nullptr);
    xcb_window_t owner = 0;
    if (reply && xcb_get_property_value_length(reply) == sizeof owner)
        owner = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return owner;
}

// WM_DELETE_WINDOW to `top`, as a window manager sends it when the user closes the window.
void sendDeleteWindow(QWidget& top) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) qFatal("no X connection");
    xcb_connection_t* c = x11->connection();
    const auto atom = [c](const char* name) {
        auto* reply = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return a;
    };
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(top.winId());
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, event.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

}  // namespace

class CallsTest : public QObject {
    Q_OBJECT
    support::ConfigHome home_;

    static void startAsker(const std::string& name, int asks = 1) {
        StandardWindow::start(std::make_unique<Asker>(name, asks));
        support::drain();
    }

  private slots:
    void initTestCase() { QVERIFY(home_.valid()); }
    void init() {
        support::removeIni();
        journal.clear();
        Answer::open.clear();
        Asker::open.clear();
    }
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        support::drain();
    }

    void twoCallersCloseInEitherOrder_data() {
        QTest::addColumn<std::vector<int>>("order");  // 0: A's answer, 1: B's
        QTest::newRow("the first call closes first") << std::vector<int>{0, 1};
        QTest::newRow("the second call closes first") << std::vector<int>{1, 0};
    }
    void twoCallersCloseInEitherOrder() {
        QFETCH(std::vector<int>, order);
        const std::string names[] = {"A", "B"};
        startAsker("A");
        startAsker("B");
        startAsker("C");  // calls nothing: it must take input throughout
        rt::Window* askers[] = {Asker::open["A"], Asker::open["B"]};
        QVERIFY(askers[0] && askers[1] && Asker::open["C"]);

        clickAsk(*askers[0]);
        QTRY_VERIFY(Answer::open.count("A"));
        // A is blocked by its answer; B is not, and calls one of its own.
        QCOMPARE(Answer::open["A"]->widget()->windowModality(), Qt::WindowModal);
        clickAsk(*askers[0]);
        clickAsk(*askers[1]);
        QTRY_VERIFY(Answer::open.count("B"));
        QCOMPARE(journal, (std::vector<std::string>{"A asks", "B asks"}));

        // A's events wait for its answer; C's do not.
        askers[0]->post(EventKind::Timer);
        clickAsk(*Asker::open["C"]);
        QTRY_VERIFY(Answer::open.count("C"));
        Answer::open["C"]->widget()->close();
        QTRY_VERIFY(journal.back() == "C answered");
        journal.clear();

        const int first = order[0], second = order[1];
        Answer::open[names[first]]->widget()->close();
        QTRY_VERIFY(!journal.empty());
        support::drain();
        std::vector<std::string> expected{names[first] + " answered"};
        if (first == 0) expected.push_back("A timer");  // released once A goes on
        QCOMPARE(journal, expected);

        Answer::open[names[second]]->widget()->close();
        QTRY_VERIFY(journal.size() > expected.size());
        support::drain();
        expected.push_back(names[second] + " answered");
        if (second == 0) expected.push_back("A timer");
        QCOMPARE(journal, expected);

        // Both answers saved their placement and closed; both askers take input again.
        QCOMPARE(support::keysOf("Answer").size(), 5);
        Answer::open.clear();
        clickAsk(*askers[1]);
        QTRY_VERIFY(Answer::open.count("B"));
    }

    // A command that calls twice: the second call stands over its caller too, though another
    // window became current while the first was open.
    void secondCallOfACommandIsModalToItsCaller() {
        startAsker("A", 2);
        startAsker("C");
        rt::Window* asker = Asker::open["A"];
        rt::Window* other = Asker::open["C"];
        clickAsk(*asker);
        QTRY_VERIFY(Answer::open.count("A"));
        other->post(EventKind::Timer);  // C handles an event: it is the current window now
        support::drain();
        QCOMPARE(rt::currentWindow(), other);
        Answer::open["A"]->widget()->close();
        QTRY_VERIFY(Answer::open.count("A2"));
        QCOMPARE(Answer::open["A2"]->widget()->windowHandle()->transientParent(),
                 asker->widget()->windowHandle());
        clickAsk(*asker);  // blocked
        clickAsk(*other);  // not blocked
        QTRY_VERIFY(Answer::open.count("C"));
        QCOMPARE(journal,
                 (std::vector<std::string>{"A asks", "C timer", "A answered", "A asks", "C asks"}));
    }

    // On X the window manager is told whose a called window is, so raising the caller
    // cannot bury the window that holds it; a started window stands over none.
    void calledWindowStandsOverItsCallerOnX() {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) QSKIP("X11 only");
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        QVERIFY(x11 && x11->connection());
        startAsker("A");
        rt::Window* asker = Asker::open["A"];
        QVERIFY(asker);
        clickAsk(*asker);
        QTRY_VERIFY(Answer::open.count("A"));
        xcb_connection_t* c = x11->connection();
        QCOMPARE(ownerOnX(c, *Answer::open["A"]->widget()),
                 static_cast<xcb_window_t>(asker->widget()->winId()));
        QCOMPARE(ownerOnX(c, *asker->widget()), xcb_window_t{0});
    }

    // A caller that goes while its call is open (closed by the program) is not resumed.
    void callerClosedDuringTheCall() {
        startAsker("A");
        rt::Window* asker = Asker::open["A"];
        clickAsk(*asker);
        QTRY_VERIFY(Answer::open.count("A"));
        asker->close();
        support::drain();
        Answer::open["A"]->widget()->close();
        support::drain();
        QCOMPARE(journal, (std::vector<std::string>{"A asks"}));
    }

    // The window system's close of the main menu while it waits for the salute window it
    // called: the salute window closes first, as that close would close it, its placement
    // saved, then the menu. Offscreen the runtime's own path is taken; on X the window
    // system's message, which Qt drops for a blocked window, is sent as a window manager
    // sends it.
    void closingACallerClosesWhatItCalledFirst() {
        vedivir::StandardWindow::start(vedivir::makeMainMenu());
        support::drain();
        rt::Window* menu = rt::currentWindow();
        QVERIFY(menu && menu->definition().name == "MAIN$MENUWINDOW");
        QPointer<QWidget> menuTop = menu->widget();
        menu->action(rt::controlNumber(vedivir::defs::kMainMenu, "VokSalute"))->trigger();
        support::drain();
        rt::Window* salute = rt::currentWindow();
        QVERIFY(salute && salute->definition().name == "VOKSALUTE$WINDOW");
        QPointer<QWidget> saluteTop = salute->widget();
        if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
            QTRY_VERIFY(QGuiApplication::modalWindow() != nullptr);
            sendDeleteWindow(*menuTop);
        } else {
            menu->closeWithCalled();
        }
        QTRY_VERIFY(!saluteTop || !saluteTop->isVisible());
        QTRY_VERIFY(!menuTop || !menuTop->isVisible());
        QCOMPARE(support::keysOf(QStringLiteral("VokSalute")).size(), 5);
        QCOMPARE(support::keysOf(QStringLiteral("Main")).size(), 5);
    }
};

QTEST_MAIN(CallsTest)
#include "calls_test.moc"
