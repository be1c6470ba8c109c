#include "picture_spin.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace rt::detail {

namespace {

// A date or time box for screen readers: a spin button whose value is its shown text, with
// the text of its line to read; it offers no number, as Qt's would (day 82542).
class MomentBox final : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit MomentBox(PictureSpin* box) : QAccessibleWidget(box, QAccessible::SpinBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return box()->text();
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
    void doAction(const QString& action) override {
        if (action == increaseAction()) box()->stepUp();
        if (action == decreaseAction()) box()->stepDown();
    }

    // The text, as the line holds it.
    QString text(int start, int end) const override {
        return line()->text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(line()->text().size()); }
    int cursorPosition() const override { return line()->cursorPosition(); }
    void setCursorPosition(int position) override { line()->setCursorPosition(position); }
    int selectionCount() const override { return line()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !line()->hasSelectedText()) return;
        *start = line()->selectionStart();
        *end = line()->selectionEnd();
    }
    void addSelection(int start, int end) override { line()->setSelection(start, end - start); }
    void removeSelection(int) override { line()->deselect(); }
    void setSelection(int, int start, int end) override { addSelection(start, end); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

  private:
    PictureSpin* box() const { return static_cast<PictureSpin*>(widget()); }
    QLineEdit* line() const { return box()->findChild<QLineEdit*>(); }
};

QAccessibleInterface* momentBoxFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("rt::detail::PictureSpin")) return nullptr;
    auto* box = static_cast<PictureSpin*>(object);
    return box->showsMoment() ? new MomentBox(box) : nullptr;
}

}  // namespace

void PictureSpin::describeMomentsByTheirText() {
    static const bool installed = (QAccessible::installFactory(momentBoxFactory), true);
    (void)installed;
}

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
