#pragma once
// Dialog units: the coordinates of window definitions, tied to the window's font so that a
// definition keeps its proportions whatever font fontconfig substitutes.
//
// One horizontal unit is a quarter of the font's average character width, one vertical
// unit an eighth of its height. The average width is that of the 52 letters A-Z and a-z,
// rounded to whole pixels. Conversions round half away from zero, so negative positions
// (a window partly off the screen) convert symmetrically; while a base is at least 5 pixels
// (horizontal) or 9 pixels (vertical), units -> pixels -> units gives back the same units.

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "runtime/definition.h"

namespace rt {

class DialogUnits {
  public:
    /// `baseX`: average character width in pixels; `baseY`: font height in pixels.
    constexpr DialogUnits(int baseX, int baseY) noexcept : baseX_(baseX), baseY_(baseY) {}
    static DialogUnits of(const QFont& font);

    constexpr int baseX() const noexcept { return baseX_; }
    constexpr int baseY() const noexcept { return baseY_; }

    int toPixelsX(int units) const noexcept;
    int toPixelsY(int units) const noexcept;
    int fromPixelsX(int pixels) const noexcept;
    int fromPixelsY(int pixels) const noexcept;

    QPoint toPixels(QPoint units) const noexcept;
    QSize toPixels(QSize units) const noexcept;
    QRect toPixels(const QRect& units) const noexcept;
    QPoint fromPixels(QPoint pixels) const noexcept;
    QSize fromPixels(QSize pixels) const noexcept;
    QRect fromPixels(const QRect& pixels) const noexcept;

  private:
    int baseX_;
    int baseY_;
};

/// The font a FontSpec asks for: family and size by name (left to fontconfig), over
/// `base` for whatever it leaves empty.
QFont fontFor(const FontSpec& wanted, const QFont& base);

}  // namespace rt
