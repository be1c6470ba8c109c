#pragma once
// A printed page read back as its reader sees it: the words pdftotext finds on page 1 with
// their boxes, and a picture of the page from pdftoppm. Boxes are in points (1/72 inch) from
// the top left corner of the paper.

#include <optional>
#include <vector>

#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace support {

struct Word {
    QString text;
    QRectF box;
};

/// Thousandths of an inch from the page area's corner, 1 inch in from the paper's, as points.
inline constexpr double pagePoints(int mils) {
    return (1000 + mils) * 0.072;
}

inline std::vector<Word> pdfWords(const QString& pdf) {
    QProcess run;
    run.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    std::vector<Word> words;
    if (!run.waitForFinished(30000) || run.exitCode() != 0) return words;
    const QString html = QString::fromUtf8(run.readAllStandardOutput());
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString text = m.captured(5);
        text.replace("&quot;", "\"")
            .replace("&lt;", "<")
            .replace("&gt;", ">")
            .replace("&amp;", "&");
        const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.push_back({text, QRectF(from, to)});
    }
    return words;
}

/// The box around the words that read `phrase`, one after the other on one line.
inline std::optional<QRectF> findPhrase(const std::vector<Word>& words, const QString& phrase) {
    const QStringList parts = phrase.split(' ', Qt::SkipEmptyParts);
    for (std::size_t i = 0; i + parts.size() <= words.size(); ++i) {
        QRectF box = words[i].box;
        bool all = true;
        for (qsizetype k = 0; k < parts.size() && all; ++k) {
            const Word& w = words[i + static_cast<std::size_t>(k)];
            all = w.text == parts[k] && qAbs(w.box.top() - words[i].box.top()) < 1;
            box = box.united(w.box);
        }
        if (all) return box;
    }
    return std::nullopt;
}

/// Page 1 as an image of `dpi` dots per inch; a null image when pdftoppm fails.
inline QImage pdfPicture(const QString& pdf, int dpi) {
    QTemporaryDir dir;
    QProcess run;
    run.start("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", "1", "-l", "1", "-singlefile",
                           pdf, dir.filePath("page")});
    if (!run.waitForFinished(30000) || run.exitCode() != 0) return {};
    return QImage(dir.filePath("page.png"));
}

}  // namespace support
