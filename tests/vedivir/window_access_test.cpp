// What a screen reader is told about every window of the program, read through Qt's
// accessibility interface: every field, spin box, check box and button has a name, and no
// two fields on one page share one; a field is named by the prompt beside it or, in the
// routine windows, by its call syntax. The
// first test walks every window of the program's list; the second holds the names of the
// main menu and the date routines window as a user hears them.

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>

#include "every_window.h"
#include "menu_order.h"
#include "runtime/clock.h"
#include "runtime/picture.h"
#include "windows/date_routines.h"
#include "windows/main_menu.h"

namespace {

using rt::ControlKind;

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString nameOf(QObject* object) {
    QAccessibleInterface* iface = accessible(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The prompts and texts on `parent`, as a user reads them (mnemonic marks dropped).
QStringList labelsOn(const rt::WindowDef& def, int parent) {
    QStringList texts;
    for (const rt::ControlDef& c : def.controls)
        if ((c.kind == ControlKind::Prompt || c.kind == ControlKind::Text) && c.parent == parent)
            texts << qs(c.text).remove(u'&');
    return texts;
}

// A name without the number that tells apart fields of one name: "Address 2" -> "Address".
QString unnumbered(const QString& name) {
    static const QRegularExpression numbered(QStringLiteral("^(.*) [0-9]+$"));
    const QRegularExpressionMatch m = numbered.match(name);
    return m.hasMatch() ? m.captured(1) : name;
}

bool isField(ControlKind kind) {
    return kind == ControlKind::Spin || kind == ControlKind::Entry || kind == ControlKind::DropList;
}

}  // namespace

class WindowAccessTest : public QObject {
    Q_OBJECT

    support::ConfigHome home_;

  private slots:
    void initTestCase() {
        QVERIFY(home_.valid());
        rt::setFixedClock(rt::Moment{71268, 1});  // Monday 12 February 1996
    }
    void cleanup() { support::closeAll(); }

    void everyControlThatTakesTheFocusHasAName_data() { support::windowRows(); }
    void everyControlThatTakesTheFocusHasAName() {
        QFETCH(int, window);
        const vedivir::ProgramWindow& pw = support::programWindow(window);
        rt::Window* w = support::openWindow(pw);
        QVERIFY(w);
        const auto& controls = pw.definition->controls;
        QHash<QString, int> fieldNames;  // name + parent -> the field that has it
        int fields = 0;
        QStringList byTip;
        for (int n = 1; n <= static_cast<int>(controls.size()); ++n) {
            const rt::ControlDef& c = controls[static_cast<std::size_t>(n - 1)];
            QWidget* widget = w->widget(n);
            // A tab sheet is named by its tabs; menus are no widgets of the window's own.
            if (!widget || c.kind == ControlKind::TabSheet || c.kind == ControlKind::Tab ||
                c.kind == ControlKind::Menu)
                continue;
            if (!isField(c.kind) && !(widget->focusPolicy() & Qt::TabFocus)) continue;
            QString name = nameOf(widget);
            const QString where = QStringLiteral("control %1: \"%2\"").arg(n).arg(name);
            QVERIFY2(!name.isEmpty(), qPrintable(where));
            if (!isField(c.kind)) continue;
            // A drop-down list is named by its label too, not by its value, and is labelled
            // by it; its value is the item chosen.
            if (c.kind == ControlKind::DropList) {
                const auto labels = accessible(widget)->relations(QAccessible::Label);
                QVERIFY2(!labels.isEmpty(), qPrintable(where + " has no label"));
                QCOMPARE(name, labels.first()
                                   .first->text(QAccessible::Name)
                                   .remove(u'&')
                                   .remove(u'(')
                                   .remove(u')'));
                auto* list = qobject_cast<QComboBox*>(widget);
                QVERIFY(list);
                QCOMPARE(accessible(widget)->text(QAccessible::Value), list->currentText());
                QCOMPARE(accessible(widget)->role(), QAccessible::ComboBox);
                QCOMPARE(accessible(widget)->childCount(), 1);
            }
            // A date or time box is read as it shows its value, never as the day number or
            // the hundredths it holds; a number box keeps its number.
            if (c.kind == ControlKind::Spin) {
                auto* box = qobject_cast<QAbstractSpinBox*>(widget);
                QVERIFY(box);
                QAccessibleInterface* iface = accessible(widget);
                const auto picture = rt::Picture::parse(c.picture);
                const bool moment = picture && (picture->kind() == rt::Picture::Kind::Date ||
                                                picture->kind() == rt::Picture::Kind::Time);
                QCOMPARE(iface->role(), QAccessible::SpinBox);
                if (moment) {
                    QVERIFY2(!iface->valueInterface(), qPrintable(where));
                    QCOMPARE(iface->text(QAccessible::Value), box->text());
                    QAccessibleTextInterface* text = iface->textInterface();
                    QVERIFY2(text, qPrintable(where));
                    QCOMPARE(text->text(0, text->characterCount()), box->text());
                } else {
                    QVERIFY2(iface->valueInterface(), qPrintable(where));
                }
            }
            ++fields;
            // A field's name is what a prompt or text beside it says, or else its tip.
            const QStringList labels = labelsOn(*pw.definition, c.parent);
            const bool fromPrompt = std::any_of(
                labels.begin(), labels.end(),
                [&](const QString& p) { return p.contains(name) || p.contains(unnumbered(name)); });
            QVERIFY2(fromPrompt || name == qs(c.tip), qPrintable(where));
            if (!fromPrompt) byTip << QString::number(n);
            const QString key = name + u'@' + QString::number(c.parent);
            QVERIFY2(!fieldNames.contains(key),
                     qPrintable(where + QStringLiteral(" is also the name of control %1")
                                            .arg(fieldNames.value(key))));
            fieldNames.insert(key, n);
        }
        qInfo("%d fields named; by their tip, for want of a label: %s", fields,
              byTip.isEmpty() ? "none" : qPrintable(byTip.join(u' ')));
    }

    // The main menu: a menu bar that a screen reader reads item by item.
    void mainMenuReadsAsItsMenus() {
        rt::Window* w = support::openWindow(support::programWindow(0));
        QVERIFY(w);
        QCOMPARE(nameOf(w->widget()), QStringLiteral("VOK Tools For Windows Demo"));
        auto* bar = w->widget()->findChild<QMenuBar*>();
        QVERIFY(bar);
        QAccessibleInterface* iface = accessible(bar);
        QVERIFY(iface);
        QStringList top;
        for (int i = 0; i < iface->childCount(); ++i)
            top << iface->child(i)->text(QAccessible::Name);
        QStringList onTheBar;
        for (const rt::ControlDef& c : vedivir::defs::kMainMenu.controls)
            if (c.parent == 0 &&
                (c.kind == rt::ControlKind::Menu || c.kind == rt::ControlKind::Item))
                onTheBar << QString::fromUtf8(c.text.data(), qsizetype(c.text.size())).remove(u'&');
        QCOMPARE(top, onTheBar);
        QCOMPARE(top.first(3), (QStringList{"Demo", "Order", "About"}));

        auto* demo =
            qobject_cast<QMenu*>(w->widget(rt::controlNumber(vedivir::defs::kMainMenu, "Demo")));
        QVERIFY(demo);
        QAccessibleInterface* menu = accessible(demo);
        QVERIFY(menu);
        QStringList items;
        for (int i = 0; i < menu->childCount(); ++i)
            if (menu->child(i)->role() != QAccessible::Separator)
                items << menu->child(i)->text(QAccessible::Name);
        // Its items as the menu's table places and names them, a mnemonic's '&' unspoken.
        QStringList named;
        const int demoNumber = rt::controlNumber(vedivir::defs::kMainMenu, "Demo");
        for (const int n : table::menuOrder(vedivir::defs::kMainMenu).value(demoNumber)) {
            if (n == 0) continue;  // a separator above an item
            const rt::ControlDef& c = vedivir::defs::kMainMenu.controls[std::size_t(n - 1)];
            if (c.kind != rt::ControlKind::Separator)
                named << QString::fromUtf8(c.text.data(), qsizetype(c.text.size())).remove(u'&');
        }
        QCOMPARE(items, named);
        QCOMPARE(items.first(7),
                 (QStringList{"Date Routines", "Time Routines", "String Routines", "Vok_MsgFunc",
                              "Vok_ErrorSave", "Vok_SplashTime", "VOK_SplashMouse"}));
        QVERIFY(items.indexOf("Business Calendar") < items.indexOf("Exit"));
    }

    // The date routines window: each input by its parameter, each result by its call.
    void dateRoutinesReadAsTheirCalls_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        const int spin = QAccessible::SpinBox;
        const int edit = QAccessible::EditableText;
        const struct {
            const char* control;
            const char* name;
            int role;
        } rows[] = {
            // the inputs above the sheet, their prompts above them
            {"DateIn", "DateIn", spin},
            {"LowDate", "LowDate", spin},
            {"HighDate", "HighDate", spin},
            // page 1: calls to the left of their results
            {"DateValid", "VOK_DateValid(DateIn)", edit},
            {"DayShort", "VOK_DayOfWk(0,DateIn)", edit},
            {"DaysInMonth", "VOK_DaysInMn(DateIn)", edit},
            // page 2, one prompt with a colon
            {"Quarter", "VOK_QtrOfYr(DateIn)", edit},
            {"Age", "VOK_FindAge(LowDate,HighDate)", edit},
            // page 3: inputs labelled from the left and from above, two results on one line
            {"StdDate", "StdDate", spin},
            {"DosShort", "DosShort", spin},
            {"DosResult", "VOK_CDateDos(StdDate)", edit},
            {"FromDos", "VOK_DosDateC(DosShort)", edit},
            {"MonthIn", "MonthIn", spin},
            {"DayIn", "DayIn", spin},
            {"YearIn", "YearIn", spin},
            {"FromParts", "VOK_Date(MonthIn,DayIn,YearIn)", edit},
            // page 4
            {"BusDays", "Vok_BusDays(LowDate,HighDate)", edit},
            {"NumDays", "NumDays", spin},
            {"NextBDay", "Vok_NextBDay(Today,Numdays)", edit},
            {"DayCount", "Vok_NumDays(LowDate,HighDate)", edit},
            {"FiscalQt", "Vok_FiscalQt(DateIn)", edit},
            {"WorkDays", "Vok_WorkDays(LowDate,Today(),0,0)", edit},
            // the button, by its caption
            {"Close", "Close", QAccessible::Button},
        };
        for (const auto& r : rows) QTest::newRow(r.control) << r.control << r.name << r.role;
    }
    void dateRoutinesReadAsTheirCalls() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(int, role);
        rt::Window* w = support::openWindow(support::programWindow(1));
        QVERIFY(w);
        const int n = rt::controlNumber(vedivir::defs::kDateRoutines, control.toStdString());
        QAccessibleInterface* iface = accessible(w->widget(n));
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(int(iface->role()), role);
    }

    // "DateIn, 02/12/96": the name, then the value shown, then the tip as its description.
    void dateInReadsAsNameAndValue() {
        rt::Window* w = support::openWindow(support::programWindow(1));
        QVERIFY(w);
        QAccessibleInterface* iface =
            accessible(w->widget(rt::controlNumber(vedivir::defs::kDateRoutines, "DateIn")));
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name) + ", " + iface->text(QAccessible::Value),
                 QStringLiteral("DateIn, 02/12/96"));
        QCOMPARE(iface->text(QAccessible::Description),
                 QStringLiteral("Date in standard format to be used in many routines."));
    }
};

QTEST_MAIN(WindowAccessTest)
#include "window_access_test.moc"
