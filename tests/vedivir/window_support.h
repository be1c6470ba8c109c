#pragma once
// What the tests of the boxes, the message windows and the splash windows share: acting on
// a box or called window from inside its own event loop, as the user does while the code
// that opened it waits, moving the pointer, and finding and closing windows.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <QApplication>
#include <QList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "frame_support.h"
#include "runtime/window.h"
#include "windows.h"

namespace support {

/// What whenOpen() saw. While it lives, a watch that is still waiting after its limit
/// closes every window, so that a test whose window never opens or never closes fails
/// where it would otherwise wait for ever.
struct Watch {
    bool seen = false;    // the window opened and the action ran
    bool gaveUp = false;  // the limit passed with windows still open
    QTimer poll;
    QTimer limit;

    bool ok() const { return seen && !gaveUp; }
};

/// Runs `act` on the window whose definition is `name` once it is the current window, from
/// the event loop it runs.
inline std::shared_ptr<Watch> whenOpen(std::string_view name, std::function<void(rt::Window&)> act,
                                       int limitMs = 10000) {
    auto watch = std::make_shared<Watch>();
    Watch* w = watch.get();
    QObject::connect(&w->poll, &QTimer::timeout, [w, name = std::string(name), act] {
        rt::Window* current = rt::currentWindow();
        if (!current || !current->isOpen() || current->definition().name != name) return;
        w->poll.stop();
        w->seen = true;
        act(*current);
    });
    QObject::connect(&w->limit, &QTimer::timeout, [w] {
        w->poll.stop();
        w->gaveUp = true;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) top->close();
    });
    w->limit.setSingleShot(true);
    w->poll.start(5);
    w->limit.start(limitMs);
    return watch;
}

/// The visible windows titled `title`.
inline QList<QWidget*> windowsTitled(const QString& title) {
    QList<QWidget*> found;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == title) found << top;
    return found;
}

/// Moves the pointer to `at` in the window's client area through the window system's
/// queue, where a modal window above it stops the move.
inline void pointTo(rt::Window& w, QPoint at) {
    QWidget* client = w.widget(1)->parentWidget();
    QTest::mouseMove(w.widget()->windowHandle(), client->mapTo(w.widget(), at));
    drain();
}

inline void closeAllWindows() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible()) top->close();
    drain();
}

/// Starts the main menu beside the test, as its own thread, so the test goes on.
inline rt::Window& startMainMenu() {
    vedivir::StandardWindow::start(vedivir::makeMainMenu());
    drain();
    rt::Window* w = rt::currentWindow();
    if (!w || w->definition().name != "MAIN$MENUWINDOW") qFatal("the main menu did not open");
    return *w;
}

}  // namespace support
