#include "picture_spin.h"

#include <algorithm>

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace rt::detail {

PictureSpin::PictureSpin(std::optional<Picture> picture, Range range, std::int64_t step,
                         QWidget* parent)
    : QAbstractSpinBox(parent), picture_(picture), range_(range), step_(step > 0 ? step : 1) {
    setValue(std::clamp<std::int64_t>(0, range_.low, range_.high));
}

void PictureSpin::setValue(std::int64_t value) {
    value_ = value;
    lineEdit()->setText(formatValue(picture_, value));
}

std::optional<std::int64_t> PictureSpin::typedValue() const {
    // Text left as shown stands for the value itself, which it may show only in part (a
    // two-digit year, T6 without hundredths): reading it back would move the value.
    const auto value = edited() ? parseValue(picture_, text()) : std::optional(value_);
    if (!value || !range_.contains(*value)) return std::nullopt;
    return value;
}

bool PictureSpin::edited() const {
    return text() != formatValue(picture_, value_);
}

void PictureSpin::stepBy(int steps) {
    // A step moves the value, not the text that shows it (see typedValue): only text typed
    // and not yet committed is read, as a plain spin box would.
    const std::int64_t base = typedValue().value_or(value_);
    const std::int64_t next = std::clamp(base + steps * step_, range_.low, range_.high);
    const bool changed = next != value_;
    setValue(next);
    if (changed) emit stepped();
}

QValidator::State PictureSpin::validate(QString&, int&) const {
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled PictureSpin::stepEnabled() const {
    if (isReadOnly()) return StepNone;
    StepEnabled enabled = StepNone;
    if (value_ < range_.high) enabled |= StepUpEnabled;
    if (value_ > range_.low) enabled |= StepDownEnabled;
    return enabled;
}

QSize PictureSpin::sizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    int textWidth = picture_ ? metrics.horizontalAdvance(QString(picture_->width(), u'0')) : 0;
    for (const std::int64_t v : {range_.low, range_.high})
        textWidth = std::max(textWidth, metrics.horizontalAdvance(formatValue(picture_, v)));
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QSize contents(textWidth + 2 /* cursor */, lineEdit()->sizeHint().height());
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, contents, this);
}

}  // namespace rt::detail
