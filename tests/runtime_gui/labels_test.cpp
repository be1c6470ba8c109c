// Fields named by the prompt beside them: which prompt labels a field, the name a screen
// reader is given, and the prompt's mnemonic moving the focus to its field.

#include <vector>

#include <QAccessible>
#include <QLabel>
#include <QTest>

#include "runtime/definition.h"
#include "runtime/window.h"

namespace {

using rt::ControlDef;
using rt::ControlKind;

// Every case is a small window: a tab sheet with two pages, then `rows`, then the field.
// Positions are dialog units; the field is a spin box at (100, 50) on the client.
struct Case {
    std::vector<ControlDef> rows;
    ControlDef field{.kind = ControlKind::Spin, .x = 100, .y = 50, .picture = "N6"};
};

constexpr int kPage1 = 2;
constexpr int kPage2 = 3;

ControlDef prompt(int x, int y, std::string_view text, int parent = 0) {
    return {.kind = ControlKind::Prompt, .parent = parent, .x = x, .y = y, .text = text};
}

struct Built {
    std::vector<ControlDef> controls;
    rt::WindowDef def;
    rt::Window window;
    int field;

    explicit Built(const Case& c)
        : controls(withSheet(c)),
          def{.module = "tests",
              .name = "LABELS$WINDOW",
              .title = "Labels",
              .w = 300,
              .h = 150,
              .controls = controls},
          window(def, {}),
          field(static_cast<int>(controls.size())) {}

    static std::vector<ControlDef> withSheet(const Case& c) {
        std::vector<ControlDef> all = {
            {.kind = ControlKind::TabSheet, .x = 0, .y = 100, .w = 300, .h = 50},
            {.kind = ControlKind::Tab, .parent = 1, .text = "One"},
            {.kind = ControlKind::Tab, .parent = 1, .text = "Two"},
        };
        all.insert(all.end(), c.rows.begin(), c.rows.end());
        all.push_back(c.field);
        return all;
    }

    QString name() const {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window.widget(field));
        return iface ? iface->text(QAccessible::Name) : QStringLiteral("<no interface>");
    }
};

}  // namespace

Q_DECLARE_METATYPE(Case)

class LabelsTest : public QObject {
    Q_OBJECT

  private slots:
    void fieldIsNamedByItsPrompt_data() {
        QTest::addColumn<Case>("layout");
        QTest::addColumn<QString>("name");

        const ControlDef onPage1{.kind = ControlKind::Entry,
                                 .parent = kPage1,
                                 .x = 100,
                                 .y = 120,
                                 .picture = "S6",
                                 .readOnly = true};
        QTest::newRow("call syntax on its line, left")
            << Case{{prompt(20, 51, "VOK_DateValid(DateIn)")}} << "VOK_DateValid(DateIn)";
        QTest::newRow("parameter just above") << Case{{prompt(104, 41, "(DateIn)")}} << "DateIn";
        QTest::newRow("left before above")
            << Case{{prompt(104, 41, "Above"), prompt(20, 51, "Left")}} << "Left";
        QTest::newRow("nearest of two on the left")
            << Case{{prompt(0, 51, "Far"), prompt(60, 51, "Near")}} << "Near";
        QTest::newRow("nearest of two above")
            << Case{{prompt(100, 31, "Higher"), prompt(100, 41, "Lower")}} << "Lower";
        QTest::newRow("to the right is no label") << Case{{prompt(160, 51, "Right")}} << "";
        QTest::newRow("below is no label") << Case{{prompt(100, 66, "Below")}} << "";
        QTest::newRow("far above is no label") << Case{{prompt(100, 20, "Far up")}} << "";
        QTest::newRow("above, beside its width, is no label")
            << Case{{prompt(200, 41, "Aside")}} << "";
        QTest::newRow("a text, where no prompt is")
            << Case{{{.kind = ControlKind::Text, .x = 20, .y = 51, .text = "Call(Text)"}}}
            << "Call(Text)";
        QTest::newRow("a prompt before a text")
            << Case{{{.kind = ControlKind::Text, .x = 20, .y = 51, .text = "Text"},
                     prompt(104, 41, "(Prompt)")}}
            << "Prompt";
        QTest::newRow("a prompt on a page does not label the client")
            << Case{{prompt(20, 51, "On a page", kPage1)}} << "";
        QTest::newRow("on a page, by a prompt on that page")
            << Case{{prompt(20, 120, "Other page", kPage2), prompt(20, 121, "Own page", kPage1)},
                    onPage1}
            << "Own page";
        QTest::newRow("no prompt: the tip")
            << Case{{prompt(160, 51, "Right")},
                    {.kind = ControlKind::Spin, .x = 100, .y = 50, .picture = "N6", .tip = "A tip"}}
            << "A tip";
        QTest::newRow("mnemonic and colon dropped") << Case{{prompt(20, 51, "&Name:")}} << "Name";
        QTest::newRow("a doubled ampersand stands")
            << Case{{prompt(20, 51, "Salt && Pepper")}} << "Salt & Pepper";
        QTest::newRow("parentheses inside stay")
            << Case{{prompt(20, 51, "(Today) to (Later)")}} << "(Today) to (Later)";
    }

    void fieldIsNamedByItsPrompt() {
        QFETCH(Case, layout);
        QFETCH(QString, name);
        Built built(layout);
        QCOMPARE(built.name(), name);
    }

    // Two fields with the same prompt are numbered in control order; a third keeps its own.
    void fieldsSharingANameAreNumbered() {
        Built built(Case{{prompt(20, 21, "Address:"),
                          {.kind = ControlKind::Entry, .x = 100, .y = 20, .picture = "S9"},
                          prompt(20, 36, "Address:"),
                          {.kind = ControlKind::Entry, .x = 100, .y = 35, .picture = "S9"},
                          prompt(20, 51, "Town:")}});
        const auto name = [&](int n) {
            return QAccessible::queryAccessibleInterface(built.window.widget(n))
                ->text(QAccessible::Name);
        };
        QCOMPARE(name(5), QStringLiteral("Address 1"));
        QCOMPARE(name(7), QStringLiteral("Address 2"));
        QCOMPARE(name(built.field), QStringLiteral("Town"));
    }

    // The prompt is the field's label to assistive technology, and its mnemonic focuses it.
    void promptIsTheFieldsBuddy() {
        Built built(Case{{prompt(20, 51, "&Number:"),
                          {.kind = ControlKind::Spin, .x = 100, .y = 80, .picture = "N6"}}});
        rt::Window& w = built.window;
        auto* label = qobject_cast<QLabel*>(w.widget(4));
        QVERIFY(label);
        QCOMPARE(label->buddy(), w.widget(built.field));

        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w.widget(built.field));
        QVERIFY(iface);
        const auto labels = iface->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object(), label);

        w.open();
        w.widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.widget()));
        w.focus(5);
        QTRY_COMPARE(QApplication::focusWidget(), w.widget(5));
        QTest::keyClick(w.widget(), Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), w.widget(built.field));
    }
};

QTEST_MAIN(LabelsTest)
#include "labels_test.moc"
