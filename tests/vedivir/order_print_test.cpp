// The order printed as the user prints it, through the system's print path: the printer
// chosen in the form's Printer Setup, Qt's print support, a CUPS scheduler and its PDF
// printer, and the file that printer wrote, read back with pdftotext. Runs under
// with_cupsd.sh, which starts the scheduler and names its queues in the environment.

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "frame_support.h"
#include "globals.h"
#include "order_form_support.h"
#include "order_page.h"
#include "pdf_words.h"
#include "runtime/window.h"
#include "windows.h"

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(30000)) return "did not finish";
    return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
}

}  // namespace

class OrderPrintTest : public QObject {
    Q_OBJECT

    support::ConfigHome home_;
    QString queue_ = qEnvironmentVariable("VEDIVIR_TEST_QUEUE");
    QString other_ = qEnvironmentVariable("VEDIVIR_TEST_OTHER");
    QDir out_{qEnvironmentVariable("VEDIVIR_TEST_PDF_DIR")};
    support::OrderForms forms_;

    QStringList pdfs() const { return out_.entryList({"*.pdf"}, QDir::Files, QDir::Time); }

    // Waits until the PDF queue has finished its jobs; the newest PDF file, or nothing.
    QString printedFile(qsizetype before) const {
        const bool done = QTest::qWaitFor(
            [&] {
                return pdfs().size() > before && run("lpstat", {"-o", queue_}).trimmed().isEmpty();
            },
            60000);
        return done ? out_.filePath(pdfs().first()) : QString();
    }

    // The printer setup dialog as the user answers it: `printer` picked, then Print.
    static QString chooseInPrinterSetup(rt::Window& w, const QString& printer) {
        QString chosen;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            poll.stop();
            if (auto* printers = dialog->findChild<QComboBox*>("printers")) {
                printers->setCurrentIndex(printers->findText(printer));
                chosen = printers->currentText();
            }
            dialog->accept();
        });
        poll.start(10);
        w.action(2)->trigger();
        if (!QTest::qWaitFor([&] { return !poll.isActive(); }, 20000)) return {};
        support::drain();
        return chosen;
    }

  private slots:
    void initTestCase() {
        QVERIFY(home_.valid());
        QVERIFY2(!queue_.isEmpty() && out_.exists(), "run me through with_cupsd.sh");
        const QStringList printers = QPrinterInfo::availablePrinterNames();
        QVERIFY2(printers.contains(queue_) && printers.contains(other_),
                 qPrintable(printers.join(' ')));
        // The scheduler's default is the other queue: only the setup's choice prints here.
        QCOMPARE(rt::currentPrinter().printerName(), other_);
    }

    void cleanup() { forms_.closeAll(); }

    // The order typed into the form, the name still being typed when Print is chosen, the
    // PDF printer chosen in Printer Setup: the file it writes holds every word in its place,
    // and the form says nothing, as a printed page needs no word.
    void printsOnThePrinterChosenInPrinterSetup() {
        support::fillOrder();
        OrderName.clear();
        rt::Window& w = forms_.open();
        QTest::mouseClick(qobject_cast<QCheckBox*>(w.widget(22)), Qt::LeftButton);  // Kansas
        QTest::mouseClick(qobject_cast<QCheckBox*>(w.widget(23)), Qt::LeftButton);  // not US
        support::drain();
        QCOMPARE(chooseInPrinterSetup(w, queue_), queue_);
        QCOMPARE(rt::currentPrinter().printerName(), queue_);

        // The form is active again, and has had its gain-focus event, before the typing.
        w.widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.widget()));
        QTest::qWait(100);
        support::drain();
        support::editOf(w, 5)->setFocus();
        QTest::keyClicks(support::editOf(w, 5), QStringLiteral("Jane Q. Smith"));
        QVERIFY(OrderName == "");  // not committed
        const qsizetype before = pdfs().size();
        support::AnsweredBoxes watcher;
        w.action(3)->trigger();
        const QString file = printedFile(before);
        QVERIFY2(!file.isEmpty(), "the PDF printer wrote no file");
        QVERIFY2(watcher.text.isEmpty(), qPrintable(watcher.text));

        const auto words = support::pdfWords(file);
        QVERIFY2(!words.empty(), "pdftotext read no words");
        // The fonts' stated ascent, as it came through, from the first label.
        const auto name = support::findPhrase(words, "Name:");
        QVERIFY(name);
        const double shift = (name->top() - support::pagePoints(719)) / 10;
        QVERIFY2(shift > -0.05 && shift < 0.4, qPrintable(QString::number(shift)));
        QStringList wrong;
        for (const support::Placed& p : support::orderPage())
            if (const QString m = support::misplaced(words, p, 1.5, shift); !m.isEmpty())
                wrong << m;
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        // Where the page lies on the paper, free of any font: the signature rule.
        const QImage page = support::pdfPicture(file, 100);
        QVERIFY(!page.isNull());
        QVERIFY(qGray(page.pixel(300, (1000 + 5365) / 10)) < 128);
        QVERIFY(qGray(page.pixel(300, (1000 + 5365) / 10 - 6)) >= 128);
        if (qEnvironmentVariableIsSet("VEDIVIR_KEEP_PAGE"))
            QFile::copy(file, qEnvironmentVariable("VEDIVIR_KEEP_PAGE"));
    }

    // A queue that refuses jobs: Qt hands the page over and hears nothing back, the report
    // service hears the refusal and the form says so.
    void aRefusedJobIsReported() {
        rt::currentPrinter().setPrinterName(queue_);
        run("cupsreject", {queue_});
        rt::Window& w = forms_.open();
        const qsizetype before = pdfs().size();
        support::AnsweredBoxes watcher;
        w.action(3)->trigger();
        QVERIFY(QTest::qWaitFor([&] { return !watcher.text.isEmpty(); }, 20000));
        run("cupsaccept", {queue_});
        QCOMPARE(watcher.icon, QMessageBox::Warning);
        QVERIFY2(watcher.text.contains("refused") && watcher.text.contains(queue_),
                 qPrintable(watcher.text));
        QCOMPARE(pdfs().size(), before);
    }

    // The printer chosen earlier is gone by the time the order is printed.
    void aPrinterThatWentAwayIsReported() {
        rt::currentPrinter().setPrinterName(other_);
        QCOMPARE(rt::currentPrinter().printerName(), other_);
        QVERIFY(run("lpadmin", {"-x", other_}).trimmed().isEmpty());
        rt::Window& w = forms_.open();
        support::AnsweredBoxes watcher;
        w.action(3)->trigger();
        QVERIFY(QTest::qWaitFor([&] { return !watcher.text.isEmpty(); }, 20000));
        QCOMPARE(watcher.icon, QMessageBox::Warning);
        QVERIFY2(watcher.text.contains("no longer available"), qPrintable(watcher.text));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    OrderPrintTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "order_print_test.moc"
