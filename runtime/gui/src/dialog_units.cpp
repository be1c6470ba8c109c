/*
 * Converts lengths between dialog units and pixels, using two base sizes measured on a font: the
 * average width of a letter and the font height. A horizontal unit is a quarter of the first, a
 * vertical unit an eighth of the second. Both directions go through mulDiv, so they round and
 * saturate alike.
 */
#include "runtime/dialog_units.h"

#include <algorithm>
#include <limits>

#include <QFontMetrics>
#include <QString>

namespace rt {
namespace {

// a * b / c rounded half away from zero, as the original platform's MulDiv; a result
// beyond int saturates rather than wrapping round to the other side of the screen.
int mulDiv(int a, int b, int c) noexcept {
    const long long n = static_cast<long long>(a) * b;
    const long long half = c / 2;
    // Integer division truncates toward zero, so a negative product is negated first: -18 / 4
    // gives -((18 + 2) / 4) = -5, the mirror of 5. c must be positive.
    const long long q = n >= 0 ? (n + half) / c : -((-n + half) / c);
    return static_cast<int>(
        std::clamp<long long>(q, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

DialogUnits DialogUnits::of(const QFont& font) {
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetrics metrics(font);
    const int average = mulDiv(metrics.horizontalAdvance(letters), 1, letters.size());
    // At least 1 each, since fromPixelsX and fromPixelsY divide by these.
    return DialogUnits(average > 0 ? average : 1, metrics.height() > 0 ? metrics.height() : 1);
}

int DialogUnits::toPixelsX(int units) const noexcept {
    return mulDiv(units, baseX_, 4);
}
int DialogUnits::toPixelsY(int units) const noexcept {
    return mulDiv(units, baseY_, 8);
}
int DialogUnits::fromPixelsX(int pixels) const noexcept {
    return mulDiv(pixels, 4, baseX_);
}
int DialogUnits::fromPixelsY(int pixels) const noexcept {
    return mulDiv(pixels, 8, baseY_);
}

QPoint DialogUnits::toPixels(QPoint u) const noexcept {
    return {toPixelsX(u.x()), toPixelsY(u.y())};
}
QSize DialogUnits::toPixels(QSize u) const noexcept {
    return {toPixelsX(u.width()), toPixelsY(u.height())};
}
QRect DialogUnits::toPixels(const QRect& u) const noexcept {
    // Corner and size round separately: at a base width of 6, x = 1 and width 1 give 2 + 2 = 4,
    // while 2 units alone convert to 3.
    return {toPixels(u.topLeft()), toPixels(u.size())};
}
QPoint DialogUnits::fromPixels(QPoint p) const noexcept {
    return {fromPixelsX(p.x()), fromPixelsY(p.y())};
}
QSize DialogUnits::fromPixels(QSize p) const noexcept {
    return {fromPixelsX(p.width()), fromPixelsY(p.height())};
}
QRect DialogUnits::fromPixels(const QRect& p) const noexcept {
    return {fromPixels(p.topLeft()), fromPixels(p.size())};
}

QFont fontFor(const FontSpec& wanted, const QFont& base) {
    QFont font = base;
    if (!wanted.family.empty())
        font.setFamily(
            QString::fromUtf8(wanted.family.data(), static_cast<qsizetype>(wanted.family.size())));
    // The spec can only add to the base font: zero points keep its size, and a false flag does not
    // clear its bold or italic.
    if (wanted.points > 0) font.setPointSize(wanted.points);
    if (wanted.bold) font.setBold(true);
    if (wanted.italic) font.setItalic(true);
    return font;
}

}  // namespace rt
