// Every window of the program used with the keyboard alone: Tab walks the controls in the
// order of the control table, each accelerator (an '&' in a menu, item or button caption)
// reaches its control, and Return or Enter presses the focused button. The window's own
// procedure is replaced by a recorder, so what a key reaches is seen as the event it sends
// and no command of the window runs.

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <vector>

#include "every_window.h"

namespace {

using rt::ControlKind;

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The accelerator key of a caption, 0 for none ("&&" is a plain '&').
int mnemonicKey(std::string_view text) {
    const QKeySequence seq = QKeySequence::mnemonic(qs(text));
    return seq.isEmpty() ? 0 : (seq[0].toCombined() & ~Qt::KeyboardModifierMask);
}

struct Recorded {
    std::vector<rt::Event> events;
    bool has(rt::EventKind kind, int control) const {
        for (const rt::Event& e : events)
            if (e.kind == kind && e.control == control) return true;
        return false;
    }
};

// Opens the window with a recorder in place of its procedure, active, so keys reach it.
rt::Window* openRecorded(int index, Recorded& rec) {
    rt::Window* w = support::openWindow(support::programWindow(index));
    if (!w) return nullptr;
    w->setHandler([&rec](const rt::Event& e) { rec.events.push_back(e); });
    return support::activate(*w) ? w : nullptr;
}

const rt::ControlDef& def(const rt::Window& w, int n) {
    return w.definition().controls[static_cast<std::size_t>(n - 1)];
}

// The menus from the menu bar down to the one holding control n, outermost first.
std::vector<int> menuPath(const rt::Window& w, int n) {
    std::vector<int> path;
    for (int p = def(w, n).parent; p > 0; p = def(w, p).parent) path.insert(path.begin(), p);
    return path;
}

// Opens the menus of `path` from the keyboard: Alt and its accelerator, or, for a menu
// without one, Alt to reach the menu bar and the arrow keys. Returns the innermost menu.
QMenu* openMenus(rt::Window& w, const std::vector<int>& path) {
    QMenu* open = nullptr;
    for (const int m : path) {
        auto* menu = qobject_cast<QMenu*>(w.widget(m));
        if (!menu) return nullptr;
        const int key = mnemonicKey(def(w, m).text);
        if (!open) {
            auto* bar = w.widget()->findChild<QMenuBar*>();
            if (!bar) return nullptr;
            if (key)
                QTest::keyClick(w.widget(), Qt::Key(key), Qt::AltModifier);
            else
                bar->setActiveAction(menu->menuAction());
        } else if (key) {
            QTest::keyClick(open, Qt::Key(key));
        } else {
            open->setActiveAction(menu->menuAction());
            QTest::keyClick(open, Qt::Key_Right);
        }
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000)) return nullptr;
        open = menu;
    }
    return open;
}

// The other items and menus of the same menu whose accelerator is `key`.
std::vector<int> sameKeyIn(const rt::Window& w, int n, int key) {
    std::vector<int> clash;
    const int count = static_cast<int>(w.definition().controls.size());
    for (int m = 1; m <= count; ++m) {
        const rt::ControlDef& c = def(w, m);
        if ((c.kind == ControlKind::Item || c.kind == ControlKind::Menu) &&
            c.parent == def(w, n).parent && mnemonicKey(c.text) == key)
            clash.push_back(m);
    }
    return clash;
}

// Rows: (window, control) for every control of every window whose caption has an
// accelerator, or (window, 0) for a window with none.
void acceleratorRows(bool buttonsOnly) {
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("control");
    const auto windows = vedivir::programWindows();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const auto& controls = windows[i].definition->controls;
        bool any = false;
        for (std::size_t c = 0; c < controls.size(); ++c) {
            const ControlKind kind = controls[c].kind;
            const bool wanted = buttonsOnly
                                    ? kind == ControlKind::Button
                                    : (kind == ControlKind::Menu || kind == ControlKind::Item ||
                                       kind == ControlKind::Button) &&
                                          mnemonicKey(controls[c].text) != 0;
            if (!wanted) continue;
            any = true;
            QTest::addRow("%s %d %s", std::string(windows[i].section).c_str(), int(c + 1),
                          qPrintable(qs(controls[c].text)))
                << int(i) << int(c + 1);
        }
        if (!any) QTest::addRow("%s, none", std::string(windows[i].section).c_str()) << int(i) << 0;
    }
}

}  // namespace

class WindowKeyboardTest : public QObject {
    Q_OBJECT

    support::ConfigHome home_;
    Recorded rec;  // outlives every window it records, which close in cleanup()

  private slots:
    void initTestCase() { QVERIFY(home_.valid()); }
    void init() { rec.events.clear(); }
    void cleanup() { support::closeAll(); }

    // Tab from any control comes round in the order of the table, through every field
    // and button shown.
    void tabFollowsTheControlTable_data() { support::windowRows(); }
    void tabFollowsTheControlTable() {
        QFETCH(int, window);
        rt::Window* w = openRecorded(window, rec);
        QVERIFY(w);
        support::forEachPage(*w, [&](const QString& page) {
            std::vector<int> shown;  // the fields and buttons a user can see now
            const int count = static_cast<int>(w->definition().controls.size());
            for (int n = 1; n <= count; ++n) {
                const ControlKind kind = def(*w, n).kind;
                QWidget* widget = w->widget(n);
                if ((kind == ControlKind::Spin || kind == ControlKind::Entry ||
                     kind == ControlKind::Button) &&
                    widget && widget->isVisible())
                    shown.push_back(n);
            }
            if (shown.empty()) return;
            w->focus(shown.front());
            QVERIFY2(QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; }),
                     qPrintable(page + "no focus"));
            std::vector<int> visited;
            for (int i = 0; i < 2 * count + 2; ++i) {
                const int n = support::controlOf(*w, QApplication::focusWidget());
                if (!visited.empty() && n == visited.front()) break;
                visited.push_back(n);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            // The cycle read from its lowest control, wherever Tab began.
            std::rotate(visited.begin(), std::min_element(visited.begin(), visited.end()),
                        visited.end());
            QString order;
            for (const int n : visited) order += QString::number(n) + u' ';
            qInfo("%s%s", qPrintable(page), qPrintable(order));
            QVERIFY2(std::is_sorted(visited.begin(), visited.end()) &&
                         std::adjacent_find(visited.begin(), visited.end()) == visited.end(),
                     qPrintable(page + "Tab visits " + order));
            for (const int n : shown)
                QVERIFY2(
                    std::find(visited.begin(), visited.end(), n) != visited.end(),
                    qPrintable(page + QStringLiteral("Tab never reaches %1; it visits ").arg(n) +
                               order));
        });
    }

    void acceleratorReachesItsControl_data() { acceleratorRows(false); }
    void acceleratorReachesItsControl() {
        QFETCH(int, window);
        QFETCH(int, control);
        if (control == 0) QSKIP("no accelerators in this window");
        rt::Window* w = openRecorded(window, rec);
        QVERIFY(w);
        const rt::ControlDef& c = def(*w, control);
        const int key = mnemonicKey(c.text);
        if (c.action == rt::StdAction::PrintSetup)
            QSKIP("the printer set-up dialog it opens would wait for a user");

        if (c.kind == ControlKind::Button) {
            QTest::keyClick(w->widget(), Qt::Key(key), Qt::AltModifier);
            QTRY_VERIFY(rec.has(rt::EventKind::Accepted, control));
            return;
        }
        const std::vector<int> path = menuPath(*w, control);
        if (path.empty()) {  // on the menu bar itself
            if (c.kind == ControlKind::Menu) {
                QVERIFY(openMenus(*w, {control}));
            } else {
                QTest::keyClick(w->widget(), Qt::Key(key), Qt::AltModifier);
                QTRY_VERIFY(rec.has(rt::EventKind::Accepted, control));
            }
            return;
        }
        QMenu* menu = openMenus(*w, path);
        QVERIFY2(menu, "its menu did not open from the keyboard");
        // Captions sharing a key in one menu take turns at being highlighted, and Return
        // chooses; a key of its own chooses at once.
        const std::vector<int> clash = sameKeyIn(*w, control, key);
        for (const int m : clash) {
            QTest::keyClick(menu, Qt::Key(key));
            if (m == control) break;
        }
        if (c.kind == ControlKind::Menu) {
            QVERIFY(QTest::qWaitFor([&] { return w->widget(control)->isVisible(); }, 1000) ||
                    menu->activeAction() == w->action(control));
            return;
        }
        if (clash.size() > 1) {
            QCOMPARE(menu->activeAction(), w->action(control));
            QTest::keyClick(menu, Qt::Key_Return);
        }
        QTRY_VERIFY(rec.has(rt::EventKind::Accepted, control));
    }

    // Return and Enter press the button that has the focus, whichever it is.
    void enterPressesTheFocusedButton_data() { acceleratorRows(true); }
    void enterPressesTheFocusedButton() {
        QFETCH(int, window);
        QFETCH(int, control);
        if (control == 0) QSKIP("no buttons in this window");
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            rec.events.clear();
            rt::Window* w = openRecorded(window, rec);
            QVERIFY(w);
            w->focus(control);
            QTRY_COMPARE(QApplication::focusWidget(), w->widget(control));
            QTest::keyClick(w->widget(control), key);
            QTRY_VERIFY(rec.has(rt::EventKind::Accepted, control));
            support::closeAll();
        }
    }

    // Return and Enter in a result field press the window's default button, as they do
    // where no control takes them; in a field that takes input they complete the field.
    void enterInAResultFieldPressesTheDefault_data() { support::windowRows(); }
    void enterInAResultFieldPressesTheDefault() {
        QFETCH(int, window);
        const auto& controls = support::programWindow(window).definition->controls;
        const auto isDefault = [](const rt::ControlDef& c) {
            return c.kind == ControlKind::Button && c.isDefault;
        };
        const auto found = std::find_if(controls.begin(), controls.end(), isDefault);
        if (found == controls.end()) QSKIP("no default button in this window");
        const int button = int(found - controls.begin()) + 1;
        rt::Window* w = openRecorded(window, rec);
        QVERIFY(w);
        int results = 0;
        support::forEachPage(*w, [&](const QString& page) {
            for (int n = 1; n <= int(controls.size()); ++n) {
                const rt::ControlDef& c = def(*w, n);
                QWidget* field = w->widget(n);
                if ((c.kind != ControlKind::Entry && c.kind != ControlKind::Spin) || !field ||
                    !field->isVisible())
                    continue;
                results += c.readOnly;
                for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
                    rec.events.clear();
                    w->focus(n);
                    QTRY_COMPARE(support::controlOf(*w, QApplication::focusWidget()), n);
                    QTest::keyClick(QApplication::focusWidget(), key);
                    support::drain();
                    QVERIFY2(rec.has(rt::EventKind::Accepted, button) == c.readOnly,
                             qPrintable(page + QStringLiteral("field %1").arg(n)));
                }
            }
        });
        if (results == 0) QSKIP("no result fields in this window");
    }
};

QTEST_MAIN(WindowKeyboardTest)
#include "window_keyboard_test.moc"
