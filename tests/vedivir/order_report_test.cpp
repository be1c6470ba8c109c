// The printed order: its amounts for the cases that matter and for every count, and the
// page as a reader finds it, every text and amount where the report's table puts it, read
// back from the PDF file with pdftotext and pdftoppm.

#include <string>
#include <tuple>

#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "globals.h"
#include "order_page.h"
#include "windows/order_report.h"
#include "pdf_words.h"

namespace {

using rt::Decimal;

Decimal cents(std::int64_t c) {
    return Decimal::fromCents(c);
}

}  // namespace

class OrderReportTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString pdf_;

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        support::fillOrder();
        pdf_ = dir_.filePath("order.pdf");
        QPdfWriter writer(pdf_);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        QVERIFY(vedivir::layOutOrder(writer));
    }

    void amounts_data() {
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("kansas");
        QTest::addColumn<int>("us");
        QTest::addColumn<Decimal>("subtotal");
        QTest::addColumn<Decimal>("tax");
        QTest::addColumn<Decimal>("shipping");
        QTest::addColumn<Decimal>("total");
        QTest::newRow("1 copy, US")
            << 1 << 0 << 1 << cents(9999) << cents(0) << cents(0) << cents(9999);
        // 5.89941 rounded half up to cents (cut it would be 5.89).
        QTest::newRow("1 copy, Kansas and US")
            << 1 << 1 << 1 << cents(9999) << cents(590) << cents(0) << cents(10589);
        QTest::newRow("2 copies, neither")
            << 2 << 0 << 0 << cents(19998) << cents(0) << cents(600) << cents(20598);
        QTest::newRow("Kansas without US")
            << 1 << 1 << 0 << cents(9999) << cents(590) << cents(600) << cents(11189);
        QTest::newRow("0 copies, outside the US")
            << 0 << 1 << 0 << cents(0) << cents(0) << cents(600) << cents(600);
        QTest::newRow("0 copies, US")
            << 0 << 0 << 1 << cents(0) << cents(0) << cents(0) << cents(0);
        // 25497.45 x 0.0590 = 1504.34955; the largest total there is.
        QTest::newRow("255 copies, Kansas, outside the US")
            << 255 << 1 << 0 << cents(2549745) << cents(150435) << cents(600) << cents(2700780);
        QTest::newRow("a box ticked with any number but 0")
            << 3 << 7 << 9 << cents(29997) << cents(1770) << cents(0) << cents(31767);
    }

    void amounts() {
        QFETCH(int, copies);
        QFETCH(int, kansas);
        QFETCH(int, us);
        QFETCH(Decimal, subtotal);
        QFETCH(Decimal, tax);
        QFETCH(Decimal, shipping);
        QFETCH(Decimal, total);
        const vedivir::OrderAmounts a =
            vedivir::orderAmounts(static_cast<std::uint8_t>(copies),
                                  static_cast<std::uint8_t>(kansas), static_cast<std::uint8_t>(us));
        QCOMPARE(a.subtotal.str(), subtotal.str());
        QCOMPARE(a.tax.str(), tax.str());
        QCOMPARE(a.shipping.str(), shipping.str());
        QCOMPARE(a.total.str(), total.str());
    }

    // Every count the field can hold, against whole-cent arithmetic done here: the tax is
    // 5.90 % of the subtotal with a half cent going up, and nothing reaches the limit.
    void everyCountInCents() {
        for (int copies = 0; copies <= 255; ++copies) {
            const std::int64_t subtotal = 9999LL * copies;
            const std::int64_t tax = (subtotal * 59 + 500) / 1000;
            const auto a = vedivir::orderAmounts(static_cast<std::uint8_t>(copies), 1, 0);
            QCOMPARE(a.subtotal.cents(), subtotal);
            QCOMPARE(a.tax.cents(), tax);
            QCOMPARE(a.total.cents(), subtotal + tax + 600);
        }
    }

    void pageHoldsTheOrder_data() {
        QTest::addColumn<int>("row");
        const std::vector<support::Placed> rows = support::orderPage();
        for (std::size_t i = 0; i < rows.size(); ++i)
            QTest::newRow(rows[i].phrase) << static_cast<int>(i);
    }

    // Within a point (a hundredth of an inch is 0.72 point).
    void pageHoldsTheOrder() {
        QFETCH(int, row);
        const auto words = support::pdfWords(pdf_);
        QVERIFY2(!words.empty(), "pdftotext read no words");
        const QString wrong =
            support::misplaced(words, support::orderPage()[static_cast<std::size_t>(row)], 1.0);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // Names of several scripts print as typed, read back from the page as text: Latin
    // Extended and Greek in the report's own face, a combining accent from a fallback face.
    // Chinese and emoji have no face on this system: they print as blank space of their
    // width, and read back as nothing, while the rest of their line prints.
    void namesOfEveryScriptPrint() {
        const QString pdf = dir_.filePath("scripts.pdf");
        OrderName = "\u0141ukasz \u017b\u00f3\u0142kiewski";
        OrderCompany = "I\u015f\u0131k ve \u0130smail Stra\u00dfe GmbH";
        OrderAddress1 =
            "\u039f\u03b4\u03c5\u03c3\u03c3\u03ad\u03b1\u03c2 \u0395\u03bb\u03cd\u03c4\u03b7\u03c2 "
            "12";
        OrderAddress2 = "Zoe\u0308 Gr\u00fcn";
        OrderCityStateZip = "\u738b\u5c0f\u660e \U0001F44D\U0001F3FD Topeka";
        {
            QPdfWriter writer(pdf);
            writer.setPageSize(QPageSize(QPageSize::Letter));
            QVERIFY(vedivir::layOutOrder(writer));
        }
        support::fillOrder();
        QProcess run;
        run.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(run.waitForFinished(30000) && run.exitCode() == 0);
        const QString text =
            QString::fromUtf8(run.readAllStandardOutput()).normalized(QString::NormalizationForm_C);
        for (const char* name : {"\u0141ukasz \u017b\u00f3\u0142kiewski",
                                 "I\u015f\u0131k ve \u0130smail Stra\u00dfe GmbH",
                                 "\u039f\u03b4\u03c5\u03c3\u03c3\u03ad\u03b1\u03c2 "
                                 "\u0395\u03bb\u03cd\u03c4\u03b7\u03c2 12",
                                 "Zo\u00eb Gr\u00fcn", "Topeka"})
            QVERIFY2(text.contains(QString::fromUtf8(name)), qPrintable(text));
    }

    // The largest order a reader can fill: 255 copies, every text at its full length in the
    // widest letters. Every word stays legible, none on top of another, all of them inside
    // the page area; what fits stays where the table puts it.
    void aFullOrderStaysLegibleInThePageArea() {
        const auto saved = std::make_tuple(OrderName, OrderCompany, OrderAddress1, OrderAddress2,
                                           OrderCityStateZip, OrderWorkPhone, OrderHomePhone,
                                           OrderFaxPhone, OrderEmail, OrderCopies);
        const std::string wide60(60, 'W'), wide20(20, 'W'), wide80(80, 'W');
        for (auto* field :
             {&OrderName, &OrderCompany, &OrderAddress1, &OrderAddress2, &OrderCityStateZip})
            *field = wide60;
        for (auto* field : {&OrderWorkPhone, &OrderHomePhone, &OrderFaxPhone}) *field = wide20;
        OrderEmail = wide80;
        OrderCopies = 255;
        const QString pdf = dir_.filePath("full.pdf");
        {
            QPdfWriter writer(pdf);
            writer.setPageSize(QPageSize(QPageSize::Letter));
            QVERIFY(vedivir::layOutOrder(writer));
        }
        std::tie(OrderName, OrderCompany, OrderAddress1, OrderAddress2, OrderCityStateZip,
                 OrderWorkPhone, OrderHomePhone, OrderFaxPhone, OrderEmail, OrderCopies) = saved;

        const auto words = support::pdfWords(pdf);
        QVERIFY2(!words.empty(), "pdftotext read no words");
        // The page area's width: 6.0 inches, 1 inch in from the paper's edge. (The table's
        // own rows of the address reach below its 6.5 inches, and stay there.)
        const double areaLeft = support::pagePoints(0), areaRight = support::pagePoints(6000);
        for (const support::Word& w : words)
            QVERIFY2(w.box.left() >= areaLeft && w.box.right() <= areaRight,
                     qPrintable(QString("%1 leaves the page area at %2 - %3 pt")
                                    .arg(w.text.left(12))
                                    .arg(w.box.left())
                                    .arg(w.box.right())));
        // Two words of one line (more than half their height shared) that overlap by more
        // than a reader's rounding of a glyph's edge.
        for (std::size_t i = 0; i < words.size(); ++i)
            for (std::size_t k = i + 1; k < words.size(); ++k) {
                const QRectF &a = words[i].box, &b = words[k].box;
                const QRectF both = a.intersected(b);
                const bool oneLine = both.height() > std::min(a.height(), b.height()) / 2;
                QVERIFY2(!oneLine || both.width() < 0.5,
                         qPrintable(QString("%1 on top of %2")
                                        .arg(words[i].text.left(12), words[k].text.left(12))));
            }
        // The count after the x, the "copy =" after the count, in that order on the line.
        const auto x = support::findPhrase(words, "x"), count = support::findPhrase(words, "255"),
                   copy = support::findPhrase(words, "copy =");
        QVERIFY(x && count && copy);
        QVERIFY(x->right() < count->left() && count->right() < copy->left());
        QVERIFY(support::findPhrase(words, "$25497.45"));
        // What collides with nothing keeps its place.
        for (const char* phrase : {"Name:", "Signature:", "Date:", "Mail To:"})
            for (const support::Placed& p : support::orderPage())
                if (QString(p.phrase) == phrase) {
                    const QString wrong = support::misplaced(words, p, 1.0);
                    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
                }
    }

    // The two rules the reader signs and dates on, seen in a picture of the page: dark along
    // their length, light just past their ends and above and below them.
    void rulesForSignatureAndDate_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("length");
        QTest::newRow("signature") << 1021 << 5365 << 2156;
        QTest::newRow("date") << 3615 << 5354 << 1042;
    }

    void rulesForSignatureAndDate() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, length);
        constexpr int kDpi = 100;
        const QImage page = support::pdfPicture(pdf_, kDpi);
        QVERIFY2(!page.isNull(), "pdftoppm made no picture");
        const auto px = [](int mils) { return (1000 + mils) * kDpi / 1000; };
        const auto dark = [&](int atX, int atY) {
            for (int dy = -1; dy <= 1; ++dy)
                if (qGray(page.pixel(atX, atY + dy)) < 128) return true;
            return false;
        };
        for (int along = px(x) + 2; along <= px(x + length) - 2; ++along)
            QVERIFY2(dark(along, px(y)), qPrintable(QString("gap at %1").arg(along)));
        QVERIFY(!dark(px(x + length) + 4, px(y)));
        QVERIFY(!dark(px(x + length / 2), px(y) - 6));
        QVERIFY(!dark(px(x + length / 2), px(y) + 6));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    OrderReportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "order_report_test.moc"
