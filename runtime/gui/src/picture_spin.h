#pragma once
// A spin box over a whole number shown through a display picture: a day number for date
// pictures, hundredths for time pictures, the number itself otherwise. The arrows step
// within the range from the value itself, or from typed text not yet committed; typed text is
// only stored when the edit is committed, so the runtime can reject what the picture cannot
// read instead of silently snapping back.

#include <cstdint>
#include <optional>

#include <QAbstractSpinBox>

#include "field_codec.h"
#include "runtime/picture.h"

namespace rt::detail {

class PictureSpin : public QAbstractSpinBox {
    Q_OBJECT
    // What screen readers read as the spin box's value and its bounds.
    Q_PROPERTY(double value READ accessibleValue)
    Q_PROPERTY(double minimum READ accessibleMinimum)
    Q_PROPERTY(double maximum READ accessibleMaximum)
    Q_PROPERTY(double singleStep READ accessibleStep)
  public:
    PictureSpin(std::optional<Picture> picture, Range range, std::int64_t step, QWidget* parent);

    std::int64_t value() const noexcept { return value_; }
    /// Shows `value` without reporting a change.
    void setValue(std::int64_t value);
    /// The typed text as a value within the range, or the value itself while the text is
    /// as the value shows it; std::nullopt when it is not one.
    std::optional<std::int64_t> typedValue() const;
    /// True when the text is not what the value shows: the user has typed.
    bool edited() const;

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString&) const override {}
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    double accessibleValue() const noexcept { return static_cast<double>(value_); }
    double accessibleMinimum() const noexcept { return static_cast<double>(range_.low); }
    double accessibleMaximum() const noexcept { return static_cast<double>(range_.high); }
    double accessibleStep() const noexcept { return static_cast<double>(step_); }
    /// True for a date or time picture, whose value is no number a reader should hear.
    bool showsMoment() const noexcept {
        return picture_ &&
               (picture_->kind() == Picture::Kind::Date || picture_->kind() == Picture::Kind::Time);
    }
    /// Installs, once, the accessible form of a date or time box: its value is what it
    /// shows, read through its text, not the day number or the hundredths it holds.
    static void describeMomentsByTheirText();

  signals:
    /// The arrows (or keys, or wheel) changed the value.
    void stepped();

  protected:
    StepEnabled stepEnabled() const override;

  private:
    std::optional<Picture> picture_;
    Range range_;
    std::int64_t step_;
    std::int64_t value_ = 0;
};

}  // namespace rt::detail
