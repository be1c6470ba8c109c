// The report service: snapshots of the band at printBand(), laid out by one function for
// every device, and the way a page finds its printer or its file.

#include "runtime/report.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <dlfcn.h>

#include "field_codec.h"
#include "runtime/dialog_units.h"
#include "runtime/picture.h"

namespace rt {
namespace {

// The print system's last answer on this thread when it refused a job. Its library is found
// when a page has gone to it, which Qt's print support has loaded it for: linked into the
// program, it would load a score of libraries (TLS, Kerberos, service discovery) at every
// start. Without it there is no answer to read.
std::optional<std::string> printSystemRefusal() {
    static void* const cups = ::dlopen("libcups.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!cups) return std::nullopt;
    using LastError = int (*)();
    using LastErrorString = const char* (*)();
    const auto lastError = reinterpret_cast<LastError>(::dlsym(cups, "cupsLastError"));
    const auto lastErrorString =
        reinterpret_cast<LastErrorString>(::dlsym(cups, "cupsLastErrorString"));
    // Statuses up to successful-ok-events-complete (0x0007) are successes.
    constexpr int kLastSuccess = 0x0007;
    if (!lastError || lastError() <= kLastSuccess) return std::nullopt;
    const char* text = lastErrorString ? lastErrorString() : nullptr;
    return std::string(text ? text : "no reason given");
}

constexpr qreal kLineMils = 10;  // a rule's thickness

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool isNumber(const std::optional<Picture>& picture) {
    return picture && picture->kind() == Picture::Kind::Number;
}

QString formatDecimal(const std::optional<Picture>& picture, Decimal value) {
    if (!isNumber(picture)) return QString::fromStdString(value.str());
    const std::string text =
        picture->formatNumber(picture->decimals() == 2 ? value.cents() : value.roundToWhole());
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A field's text as printed: a number without the blanks that align it (the control's box
// aligns it), a text without its trailing blanks.
QString printed(const ReportField& field, const std::optional<Picture>& picture) {
    QString text = std::visit(
        [&](const auto& f) {
            if constexpr (std::is_same_v<std::decay_t<decltype(f)>, const Decimal*>)
                return f ? formatDecimal(picture, *f) : QString();
            else
                return detail::formatField(f, picture);
        },
        field);
    if (isNumber(picture)) return text.trimmed();
    text.truncate(detail::lengthWithoutTrailingBlanks(text));
    return text;
}

// True when the installed fonts have every glyph of `cluster` in `font` or a font that
// stands in for it: a character none has prints as nothing on the page (glyph 0).
bool printable(const QString& cluster, const QFont& font) {
    static QHash<QString, bool> known;  // by font and character
    const QString key = font.key() + u'\n' + cluster;
    if (const auto it = known.constFind(key); it != known.cend()) return *it;
    QTextLayout layout(cluster, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    bool found = true;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (const quint32 glyph : run.glyphIndexes()) found = found && glyph != 0;
    known.insert(key, found);
    return found;
}

// `text` with each character that no installed font has replaced by U+FFFD, the mark
// readers know for it, so the page never shows a silent gap; `missing` counts them.
QString withReplacementMarks(const QString& text, const QFont& font, int& missing) {
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() < 0x7F;
    });
    if (plain) return text;  // the report's fonts have ASCII
    QString out;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        const QString cluster = text.mid(start, end - start);
        if (cluster.trimmed().isEmpty() || printable(cluster, font)) {
            out += cluster;
        } else {
            out += QChar(0xFFFD);
            ++missing;
        }
        start = end;
    }
    return out;
}

// The report's name before its "$REPORT": RP_ORDER.
QString baseName(std::string_view name) {
    return qs(name.substr(0, name.find('$')));
}

}  // namespace

struct Report::Impl {
    const ReportDef* def;
    std::vector<std::optional<Picture>> pictures;  // per control
    std::vector<ReportField> fields;               // per control; unbound: an empty FieldRef
    bool opened = false;
    std::vector<std::vector<QString>> pages;  // per page, the text of every control

    Impl(const ReportDef& d, std::vector<ReportField> bound) : def(&d) {
        pictures.reserve(d.band.size());
        fields.resize(d.band.size());
        std::size_t next = 0;
        for (std::size_t i = 0; i < d.band.size(); ++i) {
            const ReportControl& c = d.band[i];
            pictures.push_back(c.picture.empty() ? std::nullopt : Picture::parse(c.picture));
            if (c.kind == ReportKind::Field && next < bound.size()) fields[i] = bound[next++];
        }
        assert(next == bound.size() && "more fields than the report has field controls");
    }

    int unprintable = 0;  // characters of the pages printed as the replacement mark

    std::vector<QString> band() {
        std::vector<QString> texts(def->band.size());
        const QFont base = fontFor(def->font, QFont());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const ReportControl& c = def->band[i];
            if (c.kind == ReportKind::Text) texts[i] = qs(c.text);
            if (c.kind == ReportKind::Field) texts[i] = printed(fields[i], pictures[i]);
            if (!texts[i].isEmpty())
                texts[i] = withReplacementMarks(texts[i], fontFor(c.font, base), unprintable);
        }
        return texts;
    }

    // Positions are thousandths of an inch from the page area's corner; the painter's origin
    // is the device's paint rectangle, which lies inside the paper by the printer's margins.
    // Every text keeps the place its row gives it unless what it prints would lie on a text
    // to its left on the same line (a count of three digits after its label) or run past the
    // page area's right edge (a name of 60 wide letters): it then moves right just past the
    // other, and is printed smaller where it would not fit the width left to it.
    void paint(QPainter& painter, const QPagedPaintDevice& device,
               const std::vector<QString>& texts) const {
        const QRectF paintRect = device.pageLayout().paintRect(QPageLayout::Inch);
        const qreal dpiX = device.logicalDpiX();
        const qreal dpiY = device.logicalDpiY();
        const auto toX = [&](qreal mils) { return (mils / 1000 - paintRect.left()) * dpiX; };
        const auto toY = [&](qreal mils) { return (mils / 1000 - paintRect.top()) * dpiY; };
        const qreal areaRight = toX(def->x + def->w);
        const QFont base = fontFor(def->font, QFont());

        struct Piece {
            std::size_t control;
            QFont font;
            QRectF at;  // where the text's own width lies
            qreal gap;  // a blank of its font
        };
        std::vector<Piece> pieces;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const ReportControl& c = def->band[i];
            const qreal x = toX(def->x + c.x);
            const qreal y = toY(def->y + c.y);
            if (c.kind == ReportKind::Line) {
                painter.setPen(
                    QPen(Qt::black, kLineMils / 1000 * dpiY, Qt::SolidLine, Qt::FlatCap));
                painter.drawLine(QPointF(x, y), QPointF(x + c.w / 1000.0 * dpiX, y));
                continue;
            }
            if (texts[i].isEmpty()) continue;
            QFont font = fontFor(c.font, base);
            font.setUnderline(c.underline);
            const QFontMetricsF metrics(font, &device);
            qreal width = c.w / 1000.0 * dpiX;
            const qreal own = metrics.horizontalAdvance(texts[i]);
            if (c.w == 0 && isNumber(pictures[i]))
                width = pictures[i]->width() * metrics.horizontalAdvance(u'0');
            else if (c.w == 0)
                width = own;
            const qreal left = c.align == Align::Right    ? x + width - own
                               : c.align == Align::Centre ? x + (width - own) / 2
                                                          : x;
            pieces.push_back(
                {i, font, QRectF(left, y, own, metrics.height()), metrics.horizontalAdvance(u' ')});
        }

        // From left to right, so that what a text is checked against has found its place.
        std::stable_sort(pieces.begin(), pieces.end(),
                         [](const Piece& a, const Piece& b) { return a.at.left() < b.at.left(); });
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            Piece& p = pieces[k];
            for (bool moved = true; moved;) {
                moved = false;
                for (std::size_t j = 0; j < k; ++j) {
                    const QRectF& other = pieces[j].at;
                    // The same line: more than half the lower of the two overlaps.
                    const qreal shared =
                        std::min(p.at.bottom(), other.bottom()) - std::max(p.at.top(), other.top());
                    if (shared <= std::min(p.at.height(), other.height()) / 2) continue;
                    if (p.at.left() >= other.right() + pieces[j].gap ||
                        p.at.right() <= other.left())
                        continue;
                    p.at.moveLeft(other.right() + pieces[j].gap);
                    moved = true;
                }
            }
            if (p.at.right() > areaRight && p.at.left() < areaRight) {
                const qreal room = areaRight - p.at.left();
                p.font.setPointSizeF(p.font.pointSizeF() * room / p.at.width());
                // Glyph widths do not scale exactly with the size: shrink on until it fits.
                while (QFontMetricsF(p.font, &device).horizontalAdvance(texts[p.control]) > room &&
                       p.font.pointSizeF() > 1)
                    p.font.setPointSizeF(p.font.pointSizeF() * 0.98);
                p.at.setWidth(room);
            }
        }

        for (const Piece& p : pieces) {
            painter.setFont(p.font);
            painter.setPen(Qt::black);
            painter.drawText(p.at,
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                             texts[p.control]);
        }
    }

    PrintOutcome send(const Report& report) const {
        QPrinter& printer = currentPrinter();
        printer.setDocName(qs(def->title));
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
            const QString file = QFileInfo(printer.outputFileName()).absoluteFilePath();
            if (!report.render(printer))
                return {PrintOutcome::Kind::Failed,
                        "The file " + file.toStdString() + " could not be written."};
            return {PrintOutcome::Kind::ToFile, file.toStdString()};
        }
        const QStringList printers = QPrinterInfo::availablePrinterNames();
        if (printer.printerName().isEmpty() || printer.outputFormat() == QPrinter::PdfFormat) {
            if (printers.isEmpty()) return toPdfFile(report, printer.pageLayout());
            // A printer set up since the program started: the system's default, or its first.
            const QString preferred = QPrinterInfo::defaultPrinterName();
            printer.setPrinterName(printers.contains(preferred) ? preferred : printers.first());
        }
        const QString name = printer.printerName();
        if (QPrinterInfo::printerInfo(name).isNull())
            return {PrintOutcome::Kind::Failed,
                    "The printer " + name.toStdString() + " is no longer available."};
        if (!report.render(printer))
            return {PrintOutcome::Kind::Failed,
                    "The printer " + name.toStdString() + " did not take the page."};
        // Qt hands the page to the print system and drops its answer; the answer is the last
        // one on this thread.
        if (const std::optional<std::string> refused = printSystemRefusal())
            return {PrintOutcome::Kind::Failed,
                    "The printer " + name.toStdString() + " refused the page: " + *refused};
        return {PrintOutcome::Kind::Printed, name.toStdString()};
    }

    // The first of NAME.PDF, NAME2.PDF, ... that does not exist yet, in the current directory.
    PrintOutcome toPdfFile(const Report& report, const QPageLayout& layout) const {
        const QString base = baseName(def->name);
        for (int n = 1; n < 10000; ++n) {
            QFile file(n == 1 ? base + ".PDF" : base + QString::number(n) + ".PDF");
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                if (file.exists()) continue;
                // A current folder that has been removed has no path left to name.
                const QString folder = QDir::currentPath();
                return {PrintOutcome::Kind::Failed,
                        "There is no printer, and " +
                            (folder.isEmpty() ? std::string("the current folder")
                                              : folder.toStdString()) +
                            " takes no PDF file: " + file.errorString().toStdString()};
            }
            const QString path = QFileInfo(file).absoluteFilePath();
            bool written = false;
            {
                QPdfWriter writer(&file);
                writer.setPageLayout(layout);
                writer.setTitle(qs(def->title));
                written = report.render(writer);
            }
            written = written && file.flush() && file.error() == QFileDevice::NoError;
            file.close();
            if (!written) {
                file.remove();
                return {
                    PrintOutcome::Kind::Failed,
                    "There is no printer, and " + path.toStdString() + " could not be written."};
            }
            return {PrintOutcome::Kind::NoPrinter, path.toStdString()};
        }
        return {PrintOutcome::Kind::Failed,
                "There is no printer, and no free name is left for a PDF file in " +
                    QDir::currentPath().toStdString() + "."};
    }
};

Report::Report(const ReportDef& def, std::vector<ReportField> fields)
    : impl_(std::make_unique<Impl>(def, std::move(fields))) {}

Report::~Report() = default;

void Report::open() {
    impl_->opened = true;
    impl_->pages.clear();
    impl_->unprintable = 0;
}

void Report::printBand() {
    if (impl_->opened) impl_->pages.push_back(impl_->band());
}

PrintOutcome Report::close() {
    if (!impl_->opened) return {PrintOutcome::Kind::Failed, "The report was not open."};
    PrintOutcome outcome =
        impl_->pages.empty() ? PrintOutcome{PrintOutcome::Kind::Printed, {}} : impl_->send(*this);
    if (outcome.kind != PrintOutcome::Kind::Failed) outcome.unprintable = impl_->unprintable;
    impl_->opened = false;
    impl_->pages.clear();
    return outcome;
}

bool Report::render(QPagedPaintDevice& device) const {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    for (std::size_t page = 0; page < impl_->pages.size(); ++page) {
        if (page > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        impl_->paint(painter, device, impl_->pages[page]);
    }
    return painter.end();
}

void tellOutcome(Window& window, const PrintOutcome& outcome) {
    QString text;
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (outcome.kind) {
        case PrintOutcome::Kind::Printed:
        case PrintOutcome::Kind::ToFile:
            if (outcome.unprintable == 0) return;
            break;
        case PrintOutcome::Kind::NoPrinter:
            text = QStringLiteral(
                       "There is no printer on this system. The page was saved as "
                       "a PDF file:\n") +
                   QString::fromStdString(outcome.where);
            break;
        case PrintOutcome::Kind::Failed:
            icon = QMessageBox::Warning;
            text = QStringLiteral("The page was not printed.\n") +
                   QString::fromStdString(outcome.where);
            break;
    }
    if (outcome.unprintable > 0) {
        if (!text.isEmpty()) text += QStringLiteral("\n\n");
        icon = QMessageBox::Warning;
        text += outcome.unprintable == 1
                    ? QStringLiteral(
                          "1 character could not be printed: no installed font has "
                          "it. It is printed as \uFFFD.")
                    : QStringLiteral(
                          "%1 characters could not be printed: no installed font "
                          "has them. They are printed as \uFFFD.")
                          .arg(outcome.unprintable);
    }
    QWidget* over = window.widget();
    // On the heap: closing the window while the box runs deletes it with its parent.
    const QPointer<QMessageBox> box =
        new QMessageBox(icon, over ? over->windowTitle() : QString(), text, QMessageBox::Ok, over);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->exec();
    delete box.data();
}

}  // namespace rt
