// Drop-down lists, the default button, a prompt's focus and a region over the texts inside
// it, in a small window of their own.

#include <array>
#include <cstdint>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "fixture.h"
#include "runtime/dialog_units.h"

using namespace fixture;
using rt::ControlKind;
using rt::EventKind;

namespace {

// Drives two small windows the way a user does, by picking from lists, pressing Return and moving
// the focus or the pointer, and checks the events that come out and the fields behind the
// controls. Both windows draw on one table of rows, whose order has to match the control numbers
// and the list of field references. Each test makes its own fields and window; a Recorder collects
// the events, except in the modal test, which sets its own handler. Events are awaited or given a
// short time to arrive before the sequence is compared.
enum : int {
    kByteList = 1,
    kTextList,
    kEntryPrompt,
    kEntry,
    kOther,
    kDefault,
    kRegionArea,
    kInside,
    kShown
};

// A row's place plus one is its control number, so a row added or moved here needs the same change
// in the enum and in refs(). The last enumerator doubles as the size of the array.
constexpr std::array<rt::ControlDef, kShown> kRows = {{
    {.kind = ControlKind::DropList, .x = 5, .y = 5, .w = 40, .h = 14, .text = "0|1|2|300"},
    {.kind = ControlKind::DropList, .x = 60, .y = 5, .w = 50, .h = 14, .text = "Red|Green|"},
    {.kind = ControlKind::Prompt, .x = 5, .y = 25, .text = "(Name)"},
    {.kind = ControlKind::Entry, .x = 40, .y = 25, .picture = "S8"},
    {.kind = ControlKind::Button, .x = 5, .y = 45, .w = 40, .h = 14, .text = "Other"},
    {.kind = ControlKind::Button,
     .x = 60,
     .y = 45,
     .w = 40,
     .h = 14,
     .text = "Default",
     .isDefault = true},
    {.kind = ControlKind::Region, .x = 120, .y = 5, .w = 60, .h = 40},
    {.kind = ControlKind::Text, .x = 125, .y = 15, .w = 50, .h = 10, .text = "Inside"},
    {.kind = ControlKind::Text, .x = 5, .y = 60, .picture = "N6"},
}};

// Takes all nine rows; the window after it takes the first five, which ends just before the
// default button.
constexpr rt::WindowDef kListsWindow{.module = "tests",
                                     .name = "LISTS$WINDOW",
                                     .title = "Lists",
                                     .w = 200,
                                     .h = 70,
                                     .controls = kRows};

// The same controls without a default button.
constexpr rt::WindowDef kNoDefaultWindow{.module = "tests",
                                         .name = "NODEFAULT$WINDOW",
                                         .title = "No default",
                                         .w = 200,
                                         .h = 70,
                                         .controls = std::span(kRows).first(kOther)};

// Values are chosen to match an item of each list: 1 is in the first, Green in the second. The
// single byte is what makes the item 300 impossible to store.
struct ListFields {
    std::uint8_t number = 1;
    rt::FixedText<6> colour{"Green"};
    rt::FixedText<8> name;
    std::int32_t shown = 0;

    // One entry for each control, in order, with an empty one where a control has no field: colour
    // is second for control 2, and shown is ninth for control 9. Pointers are handed out, so the
    // struct must outlive the window and stay where it is.
    std::vector<rt::FieldRef> refs() {
        return {&number, &colour, {}, &name, {}, {}, {}, {}, &shown};
    }
};

QComboBox* listOf(rt::Window& w, int control) {
    return qobject_cast<QComboBox*>(w.widget(control));
}

// Picks item `index` as the user does: the list reports it as activated.
void pick(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    // Qt emits activated only for a choice by the user, never from setCurrentIndex, so it is
    // emitted by hand. It also comes when the current item is picked again, where a signal for a
    // changed index would stay silent.
    emit list->activated(index);
}

}  // namespace

class ControlsTest : public QObject {
    Q_OBJECT

  private slots:
    // Checks both ways a list gets its state: the items from the definition's text and the current
    // one from the field.
    void listShowsItsItemsAndTheFieldsItem() {
        ListFields f;
        rt::Window w(kListsWindow, f.refs());
        Recorder r;
        QVERIFY(openAndSettle(w, r));
        QComboBox* numbers = listOf(w, kByteList);
        QVERIFY(numbers);
        QCOMPARE(numbers->count(), 4);
        QCOMPARE(numbers->itemText(2), QString("2"));
        // As many rows are visible as there are items, so the opened list needs no scrolling.
        QCOMPARE(numbers->maxVisibleItems(), 4);
        QCOMPARE(numbers->currentText(), QString("1"));
        QCOMPARE(numbers->size(), w.dialogUnits().toPixels(QSize(40, 14)));
        QComboBox* colours = listOf(w, kTextList);
        QCOMPARE(colours->count(), 2);  // a closing '|' ends the last item
        QCOMPARE(colours->currentText(), QString("Green"));

        f.number = 7;  // no item holds it
        // Writing the field does not touch the list; display() carries the value over. With 7
        // matching no item the selection is cleared, so the list does not go on showing a value
        // the field no longer holds, and a later match, 0, selects again.
        w.display(kByteList);
        QCOMPARE(numbers->currentIndex(), -1);
        f.number = 0;
        w.display(kByteList);
        QCOMPARE(numbers->currentText(), QString("0"));
    }

    // Item indexes start at 0 while the events carry control numbers. In the rejected row, index 3
    // is the item 300, above the 255 a byte can hold: the field keeps its 1 and Rejected comes in
    // place of NewSelection. Red is stored with three blanks, filling the six characters of its
    // field.
    void pickStoresTheItemOrIsRejected_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("events");
        QTest::newRow("number") << int{kByteList} << 2 << "2"
                                << "NewSelection:1";
        QTest::newRow("same number again") << int{kByteList} << 1 << "1"
                                           << "NewSelection:1";
        QTest::newRow("more than a byte holds") << int{kByteList} << 3 << "1"
                                                << "Rejected:1";
        QTest::newRow("text") << int{kTextList} << 0 << "Red   "
                              << "NewSelection:2";
    }

    void pickStoresTheItemOrIsRejected() {
        QFETCH(int, control);
        QFETCH(int, item);
        QFETCH(QString, field);
        QFETCH(QString, events);
        ListFields f;
        rt::Window w(kListsWindow, f.refs());
        Recorder r;
        QVERIFY(openAndSettle(w, r));
        pick(listOf(w, control), item);
        QTRY_COMPARE(r.significant(), "OpenWindow:0 " + events);
        // Reads the field itself, not the list, since after a rejection the two need not be the
        // same.
        const QString held = control == kByteList ? QString::number(f.number)
                                                  : QString::fromStdString(f.colour.str());
        QCOMPARE(held, field);
    }

    void returnPressesTheDefaultButton_data() {
        QTest::addColumn<int>("focus");  // 0: nothing of the window's
        QTest::addColumn<QString>("events");
        // Accepted:6 is the default button's number. In the entry's row its own Accepted:4 has to
        // come first, so that the button's handler finds the typed text already in the field.
        QTest::newRow("window") << 0 << "Accepted:6";
        // The entry commits what was typed, then the key goes on to the window.
        QTest::newRow("typed entry") << int{kEntry} << "Accepted:4 Accepted:6";
        QTest::newRow("list") << int{kByteList} << "Accepted:6";
    }

    void returnPressesTheDefaultButton() {
        QFETCH(int, focus);
        QFETCH(QString, events);
        ListFields f;
        rt::Window w(kListsWindow, f.refs());
        Recorder r;
        QVERIFY(openAndSettle(w, r));
        QVERIFY(qobject_cast<QPushButton*>(w.widget(kDefault))->isDefault());
        QVERIFY(!qobject_cast<QPushButton*>(w.widget(kOther))->isDefault());
        // The key is sent straight to the widget under test, so this works without the window
        // being active.
        QWidget* target = focus == 0 ? w.widget() : w.widget(focus);
        if (focus == kEntry) QTest::keyClicks(target, "Ann");
        QTest::keyClick(target, Qt::Key_Return);
        QTRY_COMPARE(r.significant(), "OpenWindow:0 " + events);
        // Three letters and five blanks: the field holds eight characters whatever was typed.
        if (focus == kEntry) QCOMPARE(QString::fromStdString(f.name.str()), QString("Ann     "));
    }

    // As in a dialog, a focused button takes Return for itself.
    void returnPressesTheFocusedButtonFirst() {
        ListFields f;
        rt::Window w(kListsWindow, f.refs());
        Recorder r;
        QVERIFY(openAndSettle(w, r));
        // Qt reports a focus widget only for the active window, so the window is activated and
        // waited for before the focus is moved.
        w.widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.widget()));
        w.focus(kOther);
        QTRY_COMPARE(QApplication::focusWidget(), w.widget(kOther));
        QTest::keyClick(w.widget(kOther), Qt::Key_Return);
        QTRY_COMPARE(r.significant(), QString("OpenWindow:0 Accepted:5"));
    }

    // Holding the key sends further presses marked as auto-repeat, and those must not press the
    // button again. They are built by hand because keyPress sends plain presses only. Enter on the
    // keypad is used here, so that key is covered as well as Return.
    void heldReturnPressesOnce() {
        ListFields f;
        rt::Window w(kListsWindow, f.refs());
        Recorder r;
        QVERIFY(openAndSettle(w, r));
        QTest::keyPress(w.widget(), Qt::Key_Enter);
        for (int i = 0; i < 3; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(w.widget(), &repeat);
        }
        QTest::keyRelease(w.widget(), Qt::Key_Enter);
        // A surplus event has no moment to wait for, so the loop runs for a short while before the
        // sequence is compared.
        QTest::qWait(20);
        QCOMPARE(r.significant(), QString("OpenWindow:0 Accepted:6"));
    }

    void returnWithoutDefaultButtonPressesNothing() {
        ListFields f;
        rt::Window w(kNoDefaultWindow, f.refs());
        Recorder r;
        QVERIFY(openAndSettle(w, r));
        // The key must be swallowed without falling back on the one button there is, which is not
        // marked as default.
        QTest::keyClick(w.widget(), Qt::Key_Return);
        QTest::qWait(20);
        QCOMPARE(r.significant(), QString("OpenWindow:0"));
    }

    void promptHandsTheFocusToItsField() {
        ListFields f;
        rt::Window w(kListsWindow, f.refs());
        Recorder r;
        QVERIFY(openAndSettle(w, r));
        w.widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.widget()));
        // A prompt takes no focus of its own: it goes on to the entry in the row after it. The
        // button asked for next does keep the focus, so it is the prompt that redirects and not
        // focus() itself.
        w.focus(kEntryPrompt);
        QTRY_COMPARE(QApplication::focusWidget(), w.widget(kEntry));
        w.focus(kOther);
        QTRY_COMPARE(QApplication::focusWidget(), w.widget(kOther));
    }

    // A window opened modal over its caller shows once: it is not hidden and shown again
    // to become modal, which the window system would let undo its maximised state.
    void openModalShowsOnce() {
        ListFields f;
        rt::Window caller(kNoDefaultWindow, {});
        caller.open();
        rt::Window called(kListsWindow, f.refs());
        int shows = 0, hides = 0;
        bool modalWhileOpen = false;
        // Runs inside the modal loop, the only time at which the active modal widget can be
        // observed. Posting CloseWindow from here is what lets runModal() return; without it the
        // test would hang.
        called.setHandler([&](const rt::Event& e) {
            if (e.kind != EventKind::OpenWindow) return;
            modalWhileOpen = QApplication::activeModalWidget() == called.widget();
            called.post(EventKind::CloseWindow);
        });
        // Counts show and hide events as they reach the window; returning false lets each go on to
        // the widget. It is installed before openModal() so that the first show is not missed.
        struct Counter : QObject {
            int& shows;
            int& hides;
            Counter(int& s, int& h) : shows(s), hides(h) {}
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Show) ++shows;
                if (e->type() == QEvent::Hide) ++hides;
                return false;
            }
        } counter(shows, hides);
        called.widget()->installEventFilter(&counter);
        called.openModal();
        // Maximising falls between opening and running, the point where a second show would put
        // the state at risk.
        called.setMaximized(true);
        called.runModal();
        QVERIFY(modalWhileOpen);
        QCOMPARE(shows, 1);
        QCOMPARE(hides, 1);  // when it closed
        // Once the called window has closed, its caller is the current window again.
        QCOMPARE(rt::currentWindow(), &caller);
    }

    // Empty when it is placed, a text showing a field is still as wide as its picture.
    void textShowingAFieldIsAsWideAsItsPicture() {
        // The row gives neither width nor height, so the size has to come from the picture N6. Six
        // digits fill it completely, which makes 123456 the value that would be cut off if the
        // label had been sized for its empty text.
        ListFields f;
        f.shown = 123456;
        rt::Window w(kListsWindow, f.refs());
        Recorder r;
        QVERIFY(openAndSettle(w, r));
        auto* label = qobject_cast<QLabel*>(w.widget(kShown));
        QCOMPARE(label->text(), QString("123456"));
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
        QVERIFY(label->height() >= label->fontMetrics().height());
    }

    // The pointer over a text inside the region is over the region.
    void regionLiesOverTheTextsInIt() {
        ListFields f;
        rt::Window w(kListsWindow, f.refs());
        Recorder r;
        QVERIFY(openAndSettle(w, r));
        QWidget* inside = w.widget(kInside);
        QWidget* client = inside->parentWidget();
        // The text covers 125 to 175 across and 15 to 25 down, well within the region's 120 to 180
        // and 5 to 45, so its centre lies over both.
        const QPoint onText = inside->geometry().center();
        // childAt() gives the topmost child at a point. Qt stacks later siblings above earlier
        // ones, and the text is defined after the region, so the region must be raised on purpose.
        // The text has to stay visible beneath it.
        QCOMPARE(client->childAt(onText), w.widget(kRegionArea));
        QVERIFY(qobject_cast<QLabel*>(inside)->isVisible());
        QTest::mouseMove(client, onText);
        QTRY_VERIFY(r.events.contains("RegionMouse:7"));
    }
};

QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
