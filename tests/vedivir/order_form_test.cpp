// The order form as the user meets it, offscreen on a system without a printer: its controls
// by the numbers of its definition, the globals it edits and keeps, its presets, input it
// rejects, two forms side by side, and printing, which here goes to a PDF file in the
// current directory and says so.

#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "frame_support.h"
#include "globals.h"
#include "order_form_support.h"
#include "pdf_words.h"
#include "runtime/dialog_units.h"
#include "runtime/window.h"
#include "windows.h"
#include "windows/order_form.h"

namespace {

using vedivir::defs::kOrderForm;

QCheckBox* boxOf(const rt::Window& w, int control) {
    return qobject_cast<QCheckBox*>(w.widget(control));
}

// The text fields by the control that shows them.
struct TextField {
    int control;
    rt::TextField* field;
};
std::vector<TextField> textFields() {
    return {{5, &OrderName},       {7, &OrderCompany},       {9, &OrderAddress1},
            {11, &OrderAddress2},  {13, &OrderCityStateZip}, {15, &OrderWorkPhone},
            {17, &OrderHomePhone}, {19, &OrderFaxPhone},     {21, &OrderEmail}};
}

QString trimmed(const rt::TextField* field) {
    return QString::fromStdString(field->str()).trimmed();
}

void resetGlobals() {
    vedivir::initGlobals();
    OrderCopies = 1;
    KansasResident = 0;
    USResident = 0;
}

}  // namespace

class OrderFormTest : public QObject {
    Q_OBJECT

    support::ConfigHome home_;
    QTemporaryDir work_;
    support::OrderForms forms_;

    static void activate(rt::Window& w) {
        w.widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.widget()));
        support::drain();
    }

    // Prints from `w`'s menu; true once the form has said where the page went.
    static bool print(rt::Window& w, const support::AnsweredBoxes& boxes) {
        w.action(3)->trigger();
        const bool told = QTest::qWaitFor([&] { return !boxes.text.isEmpty(); }, 20000);
        support::drain();
        return told;
    }

  private slots:
    void initTestCase() {
        QVERIFY(home_.valid());
        QVERIFY(work_.isValid());
        QVERIFY(QDir::setCurrent(work_.path()));
        QVERIFY2(QPrinterInfo::availablePrinterNames().isEmpty(),
                 "these tests expect a system without printers");
    }

    void init() { resetGlobals(); }

    void cleanup() {
        forms_.closeAll();
        resetGlobals();
    }

    void controls_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QString>("text");
        const struct {
            int n, x, y;
            const char* text;
        } rows[] = {
            {6, 36, 14, "Name:"},
            {8, 36, 26, "Company:"},
            {10, 36, 38, "Address:"},
            {12, 36, 50, "Address:"},
            {14, 36, 62, "City, St Zip:"},
            {16, 36, 74, "Work Phone:"},
            {18, 36, 86, "Home Phone:"},
            {20, 36, 98, "Fax Phone:"},
            {22, 88, 125, "Check if you are a Kansas Resident"},
            {23, 88, 139, "Check if you are a US Resident"},
            {24, 36, 111, "email address:"},
            {26, 171, 158, "just $99.99 each + Shipping"},
            {27, 102, 177, "You may also email us at"},
            {28, 94, 187, ""},  // the maker's address
            {29, 19, 158, "Copies of VOK Tools For Windows:"},
            {30, 111, 215, "Close"},
            {31, 88, 199, "for additional ordering information."},
        };
        for (const auto& r : rows)
            QTest::newRow(qPrintable(QString::number(r.n)))
                << r.n << QPoint(r.x, r.y) << QString::fromLatin1(r.text);
    }

    void controls() {
        QFETCH(int, control);
        QFETCH(QPoint, position);
        QFETCH(QString, text);
        rt::Window& w = forms_.open();
        QWidget* widget = w.widget(control);
        QVERIFY(widget);
        QCOMPARE(w.dialogUnits().fromPixels(widget->pos()), position);
        const QString shown = widget->property("text").toString();
        if (text.isEmpty())
            QVERIFY(shown.contains(u'@'));
        else
            QCOMPARE(shown, text);
        QVERIFY(widget->geometry().right() < widget->parentWidget()->width());
    }

    void sizesAndStyle() {
        rt::Window& w = forms_.open();
        QCOMPARE(w.widget()->windowTitle(), QStringLiteral("VOK Tools For Windows Order Form"));
        QCOMPARE(w.geometry().w, 281);
        QCOMPARE(w.geometry().h, 235);
        auto* mail = qobject_cast<QLabel*>(w.widget(28));
        QVERIFY(mail);
        QCOMPARE(mail->font().pointSize(), 10);
        QVERIFY(mail->font().italic());
        QCOMPARE(mail->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        // The entries are 10 units high; the copies box 27 x 10, at least.
        for (const TextField& t : textFields())
            QCOMPARE(w.dialogUnits().fromPixelsY(w.widget(t.control)->height()), 10);
        QCOMPARE(w.dialogUnits().fromPixelsX(w.widget(5)->width()), 137);
        QCOMPARE(w.dialogUnits().fromPixelsX(w.widget(15)->width()), 87);
        QCOMPARE(w.dialogUnits().fromPixelsX(w.widget(21)->width()), 87);
        QVERIFY(w.dialogUnits().fromPixelsX(w.widget(25)->width()) >= 27);
        QCOMPARE(w.dialogUnits().fromPixels(w.widget(30)->size()), QSize(59, 12));
    }

    // The Print menu: Printer Setup with the standard printer-setup action, Print Order
    // Form, a separator and Exit with the standard close action.
    void menu() {
        rt::Window& w = forms_.open();
        auto* bar = qobject_cast<QMainWindow*>(w.widget())->menuBar();
        QCOMPARE(bar->actions(), QList<QAction*>{w.action(1)});
        QCOMPARE(w.action(1)->text(), QStringLiteral("&Print"));
        const QList<QAction*> items = w.action(1)->menu()->actions();
        QCOMPARE(items.size(), 4);
        QCOMPARE(items[0], w.action(2));
        QCOMPARE(items[1], w.action(3));
        QVERIFY(items[2]->isSeparator());
        QCOMPARE(items[3], w.action(4));
        QCOMPARE(w.action(2)->text(), QStringLiteral("Printer &Setup"));
        QCOMPARE(w.action(3)->text(), QStringLiteral("&Print Order Form"));
        QCOMPARE(w.action(4)->text(), QStringLiteral("E&xit"));
        QCOMPARE(kOrderForm.controls[1].action, rt::StdAction::PrintSetup);
        QCOMPARE(kOrderForm.controls[3].action, rt::StdAction::Close);
        QCOMPARE(kOrderForm.controls.size(), std::size_t{31});
    }

    // Each entry edits its own global, in the order of the definition.
    void entriesEditTheirGlobals() {
        rt::Window& w = forms_.open();
        for (const TextField& t : textFields()) {
            const QString typed = QStringLiteral("typed into %1").arg(t.control);
            support::editOf(w, t.control)->setText(typed);
            QTest::keyClick(w.widget(t.control), Qt::Key_Return);
        }
        support::drain();
        for (const TextField& t : textFields())
            QCOMPARE(trimmed(t.field), QStringLiteral("typed into %1").arg(t.control));
        QTest::mouseClick(boxOf(w, 22), Qt::LeftButton);
        QTest::mouseClick(boxOf(w, 23), Qt::LeftButton);
        qobject_cast<QAbstractSpinBox*>(w.widget(25))->stepBy(4);
        support::drain();
        QCOMPARE(int{KansasResident}, 1);
        QCOMPARE(int{USResident}, 0);
        QCOMPARE(int{OrderCopies}, 5);
    }

    // The entries take as many characters as their pictures say.
    void entriesTakeTheirPicturesLength_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("length");
        QTest::newRow("name, s60") << 5 << 60;
        QTest::newRow("work phone, s20") << 15 << 20;
        QTest::newRow("email, s80") << 21 << 80;
    }

    void entriesTakeTheirPicturesLength() {
        QFETCH(int, control);
        QFETCH(int, length);
        rt::Window& w = forms_.open();
        const int beeps = rt::beepCount();
        support::editOf(w, control)->setText(QString(length, u'a'));
        QTest::keyClick(w.widget(control), Qt::Key_Return);
        support::drain();
        QCOMPARE(rt::beepCount(), beeps);
        // Longer text is cut to the field, as a field of fixed length takes it, and the
        // entry shows what was kept.
        for (const int typed : {length + 1, 10000}) {
            support::editOf(w, control)->setText(QString(typed, u'b'));
            QTest::keyClick(w.widget(control), Qt::Key_Return);
            support::drain();
            QCOMPARE(rt::beepCount(), beeps);
            QCOMPARE(support::editOf(w, control)->text(), QString(length, u'b'));
        }
    }

    // Every time the form opens: the US box ticked, the Kansas box cleared, the focus in the
    // name; everything else as the globals hold it.
    void presetsOnEveryOpening() {
        for (int opening = 0; opening < 2; ++opening) {
            USResident = 0;
            KansasResident = 1;
            OrderName = "Kept Name";
            OrderCopies = 12;
            rt::Window& w = forms_.open();
            activate(w);
            QVERIFY(boxOf(w, 23)->isChecked());
            QVERIFY(!boxOf(w, 22)->isChecked());
            QCOMPARE(int{USResident}, 1);
            QCOMPARE(int{KansasResident}, 0);
            QCOMPARE(support::editOf(w, 5)->text().trimmed(), QStringLiteral("Kept Name"));
            QCOMPARE(support::editOf(w, 25)->text().trimmed(), QStringLiteral("12"));
            QCOMPARE(QApplication::focusWidget(), w.widget(5));
            QPointer<QWidget> top = w.widget();
            QTest::mouseClick(qobject_cast<QPushButton*>(w.widget(30)), Qt::LeftButton);
            QTRY_VERIFY(!top || !top->isVisible());
        }
    }

    // Typed, closed with Close, opened again: the name and the count are there, the boxes
    // are back at their presets, and the placement went to section Order_Form.
    void globalsOutliveTheForm() {
        support::removeIni();
        rt::Window& w = forms_.open();
        QTest::keyClicks(support::editOf(w, 5), QStringLiteral("Ada Lovelace"));
        QTest::keyClick(w.widget(5), Qt::Key_Return);
        QTest::mouseClick(boxOf(w, 23), Qt::LeftButton);
        QTest::mouseClick(boxOf(w, 22), Qt::LeftButton);
        qobject_cast<QAbstractSpinBox*>(w.widget(25))->stepBy(2);
        support::drain();
        QCOMPARE(int{USResident}, 0);
        QPointer<QWidget> top = w.widget();
        w.action(4)->trigger();  // Exit
        QTRY_VERIFY(!top || !top->isVisible());
        QCOMPARE(support::keysOf("Order_Form"),
                 (QStringList{"Maximize", "XPosit", "YPosit", "Width", "Height"}));

        rt::Window& again = forms_.open();
        QCOMPARE(support::editOf(again, 5)->text().trimmed(), QStringLiteral("Ada Lovelace"));
        QCOMPARE(support::editOf(again, 25)->text().trimmed(), QStringLiteral("3"));
        QVERIFY(boxOf(again, 23)->isChecked());
        QVERIFY(!boxOf(again, 22)->isChecked());
    }

    // Text the field cannot hold: a beep, the control shows its field again, and nothing
    // else changes. An entry takes any letters and may be empty; the copies box reads only
    // 0 to 255.
    void badInputIsRejected_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("typed");
        for (const TextField& t : textFields()) {
            QTest::addRow("%d: a control character", t.control)
                << t.control << QString::fromUtf8("\u0141\u00f3d\u017a\tx");
        }
        QTest::newRow("copies: letters") << 25 << "abc";
        QTest::newRow("copies: 256") << 25 << "256";
        QTest::newRow("copies: 300") << 25 << "300";
        QTest::newRow("copies: 999") << 25 << "999";
        QTest::newRow("copies: negative") << 25 << "-1";
        QTest::newRow("copies: decimals") << 25 << "2.5";
        QTest::newRow("copies: 10000 digits") << 25 << QString(10000, u'9');
    }

    void badInputIsRejected() {
        QFETCH(int, control);
        QFETCH(QString, typed);
        OrderName = "Before";
        OrderEmail = "before@example.invalid";
        OrderCopies = 7;
        rt::Window& w = forms_.open();
        const std::vector<TextField> fields = textFields();
        QStringList texts;
        for (const TextField& t : fields) texts << trimmed(t.field);
        const QString shownBefore = support::editOf(w, control)->text();
        const int beeps = rt::beepCount();

        support::editOf(w, control)->setText(typed);
        QTest::keyClick(w.widget(control), Qt::Key_Return);
        QTRY_COMPARE(rt::beepCount(), beeps + 1);
        support::drain();
        QCOMPARE(support::editOf(w, control)->text(), shownBefore);
        QStringList after;
        for (const TextField& t : fields) after << trimmed(t.field);
        QCOMPARE(after, texts);
        QCOMPARE(int{OrderCopies}, 7);
        QCOMPARE(int{USResident}, 1);
        QCOMPARE(int{KansasResident}, 0);
    }

    // The arrows stop at 0 and 255; a blank box reads as 0 copies, as blank reads in every
    // number picture.
    void copiesStayWithinTheirRange() {
        rt::Window& w = forms_.open();
        auto* spin = qobject_cast<QAbstractSpinBox*>(w.widget(25));
        spin->stepBy(300);
        support::drain();
        QCOMPARE(int{OrderCopies}, 255);
        QCOMPARE(support::editOf(w, 25)->text().trimmed(), QStringLiteral("255"));
        spin->stepBy(-300);
        support::drain();
        QCOMPARE(int{OrderCopies}, 0);
        OrderCopies = 9;
        w.display(25);
        support::editOf(w, 25)->setText("");
        const int beeps = rt::beepCount();
        QTest::keyClick(w.widget(25), Qt::Key_Return);
        support::drain();
        QCOMPARE(int{OrderCopies}, 0);
        QCOMPARE(rt::beepCount(), beeps);
    }

    // Two forms edit the same globals; the one that regains the focus shows what the other
    // changed.
    void twoFormsShareTheGlobals() {
        rt::Window& a = forms_.open();
        rt::Window& b = forms_.open();
        QVERIFY(&a != &b);
        activate(a);
        QTest::keyClicks(support::editOf(a, 7), QStringLiteral("Shared Company"));
        QTest::keyClick(a.widget(7), Qt::Key_Return);
        QTest::mouseClick(boxOf(a, 22), Qt::LeftButton);
        support::drain();
        QCOMPARE(trimmed(&OrderCompany), QStringLiteral("Shared Company"));
        QVERIFY(support::editOf(b, 7)->text().trimmed().isEmpty());  // stale until it is refreshed
        QVERIFY(!boxOf(b, 22)->isChecked());

        activate(b);
        QCOMPARE(support::editOf(b, 7)->text().trimmed(), QStringLiteral("Shared Company"));
        QVERIFY(boxOf(b, 22)->isChecked());

        qobject_cast<QAbstractSpinBox*>(b.widget(25))->stepBy(5);
        support::drain();
        activate(a);
        QCOMPARE(support::editOf(a, 25)->text().trimmed(), QStringLiteral("6"));
    }

    // A Chinese company name prints in the CJK font installed with the program; a character
    // no installed font has (here an emoji: no colour font is installed) prints as U+FFFD,
    // and the form says how many there were, never a silent gap.
    void charactersNoFontHasPrintAsTheReplacementMark_data() {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<int>("missing");
        QTest::newRow("Chinese") << QString::fromUtf8("\u738b\u5c0f\u660e\u6709\u9650\u516c\u53f8")
                                 << QString::fromUtf8("\u738b\u5c0f\u660e\u6709\u9650\u516c\u53f8")
                                 << 0;
        QTest::newRow("an emoji") << QString::fromUtf8("Thumbs \U0001F44D\U0001F3FD Inc")
                                  << QString::fromUtf8("Thumbs \uFFFD Inc") << 1;
        QTest::newRow("two emoji and Chinese") << QString::fromUtf8("\u738b\U0001F680 \U0001F44D")
                                               << QString::fromUtf8("\u738b\uFFFD \uFFFD") << 2;
    }
    void charactersNoFontHasPrintAsTheReplacementMark() {
        QFETCH(QString, company);
        QFETCH(QString, printed);
        QFETCH(int, missing);
        for (const QString& old : QDir().entryList({"*.PDF"}, QDir::Files)) QFile::remove(old);
        OrderCompany = company.toUtf8().toStdString();
        rt::Window& w = forms_.open();
        activate(w);
        support::AnsweredBoxes watcher;
        QVERIFY(print(w, watcher));
        const QString file = QDir(work_.path()).absoluteFilePath("RP_ORDER.PDF");
        QVERIFY2(watcher.text.contains(file), qPrintable(watcher.text));
        QProcess run;
        run.start("pdftotext", {"-layout", file, "-"});
        QVERIFY(run.waitForFinished(30000) && run.exitCode() == 0);
        // The CJK font maps some ideographs to their radicals' compatibility forms.
        const QString text = QString::fromUtf8(run.readAllStandardOutput())
                                 .normalized(QString::NormalizationForm_KC);
        QVERIFY2(text.contains(printed), qPrintable(text));
        if (missing == 0) {
            QVERIFY2(!watcher.text.contains("could not be printed"), qPrintable(watcher.text));
            QCOMPARE(watcher.icon, QMessageBox::Information);
        } else {
            QVERIFY2(watcher.text.contains(
                         missing == 1
                             ? QStringLiteral("1 character could not be printed")
                             : QStringLiteral("%1 characters could not be printed").arg(missing)),
                     qPrintable(watcher.text));
            QCOMPARE(watcher.icon, QMessageBox::Warning);
        }
        OrderCompany.clear();
    }

    // With no printer the page goes to RP_ORDER.PDF, then RP_ORDER2.PDF, in the current
    // directory, and the form says so. The name still being typed is printed.
    void printingWithoutPrinterSavesAPdfFile() {
        for (const QString& old : QDir().entryList({"*.PDF"}, QDir::Files)) QFile::remove(old);
        OrderAddress1 = "221B Baker Street";
        rt::Window& w = forms_.open();
        activate(w);
        QTest::keyClicks(support::editOf(w, 5), QStringLiteral("Still Typing"));
        QCOMPARE(QApplication::focusWidget(), w.widget(5));
        QVERIFY(trimmed(&OrderName).isEmpty());  // not committed yet

        for (const char* name : {"RP_ORDER.PDF", "RP_ORDER2.PDF"}) {
            support::AnsweredBoxes watcher;
            QVERIFY(print(w, watcher));
            const QString file = QDir(work_.path()).absoluteFilePath(name);
            QCOMPARE(watcher.icon, QMessageBox::Information);
            QVERIFY2(watcher.text.contains(file), qPrintable(watcher.text));
            QVERIFY(QFile::exists(file));
            const auto words = support::pdfWords(file);
            QVERIFY(support::findPhrase(words, "Still Typing"));
            QVERIFY(support::findPhrase(words, "221B Baker Street"));
            QVERIFY(support::findPhrase(words, "$99.99"));
        }
        QCOMPARE(trimmed(&OrderName), QStringLiteral("Still Typing"));
        QVERIFY(w.isOpen());
    }

    // A page that can go nowhere says why: here the current directory has been removed.
    void printingThatFailsSaysWhy() {
        QTemporaryDir doomed;
        QVERIFY(QDir::setCurrent(doomed.path()));
        QVERIFY(doomed.remove());
        rt::Window& w = forms_.open();
        support::AnsweredBoxes watcher;
        const bool told = print(w, watcher);
        QVERIFY(QDir::setCurrent(work_.path()));
        QVERIFY(told);
        QCOMPARE(watcher.icon, QMessageBox::Warning);
        QVERIFY2(watcher.text.contains("not printed"), qPrintable(watcher.text));
        QVERIFY2(watcher.text.contains("the current folder takes no PDF file"),
                 qPrintable(watcher.text));
        QVERIFY(w.isOpen());
    }
};

int main(int argc, char** argv) {
    // No print system answers here: the system has no printer.
    QTemporaryDir nowhere;
    qputenv("CUPS_SERVER", (nowhere.path() + "/no-cups.sock").toLocal8Bit());
    QApplication app(argc, argv);
    OrderFormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "order_form_test.moc"
