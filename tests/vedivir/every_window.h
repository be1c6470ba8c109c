#pragma once
// What the tests over every window share: one data row per window of the program's list,
// opening a window of it on its own, and showing each page of its tab sheets in turn.

#include <cstddef>
#include <functional>
#include <string>

#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include "frame_support.h"
#include "program_windows.h"
#include "runtime/window.h"

namespace support {

/// One row per program window, with its index in programWindows() as column "window".
inline void windowRows() {
    QTest::addColumn<int>("window");
    const auto windows = vedivir::programWindows();
    for (std::size_t i = 0; i < windows.size(); ++i)
        QTest::newRow(std::string(windows[i].section).c_str()) << static_cast<int>(i);
}

inline const vedivir::ProgramWindow& programWindow(int index) {
    return vedivir::programWindows()[static_cast<std::size_t>(index)];
}

/// Starts the window on its own and returns it once it has handled its opening; nullptr
/// when it did not open.
inline rt::Window* openWindow(const vedivir::ProgramWindow& pw) {
    vedivir::StandardWindow::start(pw.make());
    drain();
    rt::Window* w = rt::currentWindow();
    return w && w->isOpen() && w->definition().name == pw.definition->name ? w : nullptr;
}

/// Makes the window the active one, so keys and shortcuts reach it.
inline bool activate(rt::Window& w) {
    w.widget()->activateWindow();
    return QTest::qWaitForWindowActive(w.widget());
}

/// Closes every window and waits until they have gone: a window closes once its handler
/// has seen the close-window event, behind whatever events it still had queued.
inline void closeAll() {
    const auto anyShown = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) return true;
        return false;
    };
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible()) top->close();
    if (!QTest::qWaitFor([&] { return !anyShown(); }, 5000)) qWarning("a window did not close");
    drain();
}

/// Calls `look(label)` once with the window as it opened, when it has no tab sheet, or
/// once for each page of each tab sheet with that page shown.
inline void forEachPage(rt::Window& w, const std::function<void(const QString&)>& look) {
    bool sheets = false;
    const auto& controls = w.definition().controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].kind != rt::ControlKind::TabSheet) continue;
        auto* sheet = qobject_cast<QTabWidget*>(w.widget(static_cast<int>(i + 1)));
        if (!sheet) continue;
        sheets = true;
        for (int page = 0; page < sheet->count(); ++page) {
            sheet->setCurrentIndex(page);
            drain();
            look(QStringLiteral("control %1, page %2: ").arg(i + 1).arg(sheet->tabText(page)));
        }
        sheet->setCurrentIndex(0);
        drain();
    }
    if (!sheets) look(QString());
}

/// The control whose widget is `widget` or holds it; 0 for none.
inline int controlOf(const rt::Window& w, const QWidget* widget) {
    const int count = static_cast<int>(w.definition().controls.size());
    for (; widget && widget != w.widget(); widget = widget->parentWidget())
        for (int n = 1; n <= count; ++n)
            if (w.widget(n) == widget) return n;
    return 0;
}

}  // namespace support
