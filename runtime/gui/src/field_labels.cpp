/*
 * Finds the text that labels each value field from where the controls lie, and gives it to the
 * field as its accessible name. nameFields works out the rectangles in pixels, labellingPrompts
 * picks a label for each field, nameFromPrompt strips that label down to a name, and equal names
 * on one parent are then numbered. A separate accessible interface, installed by
 * nameListsByTheirLabels, makes drop-down lists report that name and give the chosen item as their
 * value.
 */
#include "field_labels.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include "runtime/dialog_units.h"

namespace rt::detail {
namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// 2 * the centre, so that centres compare without rounding.
int twiceCentreX(const QRect& r) {
    return 2 * r.x() + r.width();
}
int twiceCentreY(const QRect& r) {
    return 2 * r.y() + r.height();
}

// Both sides are doubled to match twiceCentreY. A prompt at y 12, 9 high, has 33, which lies
// within 20..44 for a field at y 10, 12 high. Only the prompt's centre must be left of the field,
// so a label that slightly overlaps its field still counts.
bool onItsLineToTheLeft(const QRect& prompt, const QRect& field) {
    const int cy = twiceCentreY(prompt);
    return cy >= 2 * field.top() && cy <= 2 * (field.top() + field.height()) &&
           twiceCentreX(prompt) < 2 * field.left();
}

bool justAbove(const QRect& prompt, const QRect& field) {
    const int bottom = prompt.y() + prompt.height();
    // For a field at y 40, 12 high, the prompt's bottom must be at 28 or lower while its centre
    // stays above 40. The last two tests require the two to share some width.
    return twiceCentreY(prompt) < 2 * field.top() && bottom >= field.top() - field.height() &&
           prompt.left() < field.left() + field.width() &&
           field.left() < prompt.left() + prompt.width();
}

}  // namespace

bool namedByPrompt(ControlKind kind) noexcept {
    return kind == ControlKind::Spin || kind == ControlKind::Entry || kind == ControlKind::DropList;
}

namespace {

// The label of `field` among the rows of `kind` on its parent, by the rule in the header.
int labelOfKind(std::span<const ControlDef> controls, std::span<const QRect> rects,
                std::size_t field, ControlKind kind) {
    const QRect& at = rects[field];
    // Control numbers counted from 1, with 0 for none found yet; hence the - 1 wherever they index
    // rects.
    int left = 0, above = 0;
    for (std::size_t p = 0; p < controls.size() && p < rects.size(); ++p) {
        if (controls[p].kind != kind || rects[p].isEmpty() ||
            controls[p].parent != controls[field].parent)
            continue;
        const QRect& label = rects[p];
        const int number = static_cast<int>(p + 1);
        if (onItsLineToTheLeft(label, at)) {
            const QRect* best = left ? &rects[static_cast<std::size_t>(left - 1)] : nullptr;
            // The right edge furthest to the right is the nearest to the field. The strict
            // comparison keeps the earlier control when two edges are equal.
            if (!best || label.x() + label.width() > best->x() + best->width()) left = number;
        } else if (justAbove(label, at)) {
            const QRect* best = above ? &rects[static_cast<std::size_t>(above - 1)] : nullptr;
            if (!best || label.y() + label.height() > best->y() + best->height()) above = number;
        }
    }
    // A label on the left wins over one above, however close the upper one is.
    return left ? left : above;
}

}  // namespace

std::vector<int> labellingPrompts(std::span<const ControlDef> controls,
                                  std::span<const QRect> rects) {
    std::vector<int> labels(controls.size(), 0);
    for (std::size_t f = 0; f < controls.size() && f < rects.size(); ++f) {
        if (!namedByPrompt(controls[f].kind) || rects[f].isEmpty()) continue;
        labels[f] = labelOfKind(controls, rects, f, ControlKind::Prompt);
        // Texts are tried only when no Prompt fits at all, so a Prompt above the field beats a
        // Text to its left.
        if (labels[f] == 0) labels[f] = labelOfKind(controls, rects, f, ControlKind::Text);
    }
    return labels;
}

QString nameFromPrompt(std::string_view prompt) {
    // A doubled '&' stands for itself; a single one marks the mnemonic.
    QString name;
    const QString text = qs(prompt);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Steps over the marker and lets the next character through: "Save && E&xit" becomes "Save
        // & Exit". A lone '&' at the end is dropped.
        if (text[i] == u'&' && ++i == text.size()) break;
        name += text[i];
    }
    name = name.trimmed();
    if (name.endsWith(u':')) name.chop(1);
    name = name.trimmed();
    // The first ')' must also be the last character, so "(a) or (b)" keeps its parentheses instead
    // of becoming "a) or (b".
    if (name.size() > 2 && name.startsWith(u'(') && name.endsWith(u')') &&
        name.indexOf(u')') == name.size() - 1)
        name = name.mid(1, name.size() - 2).trimmed();
    return name;
}

namespace {

// A drop-down list as screen readers meet it: named by its label, its value the item chosen.
// Qt's own gives a list on Linux its value for a name, so a reader announced "US federal"
// where the label says "Calendar".
class NamedList final : public QAccessibleWidget {
  public:
    explicit NamedList(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return list()->currentText();
        // Without an accessible name the question falls through to Qt's own answer.
        if (t == QAccessible::Name && !list()->accessibleName().isEmpty())
            return list()->accessibleName();
        return QAccessibleWidget::text(t);
    }
    // The one child is the view that lists the items; child and indexOfChild must agree with this
    // count.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == list()->view() ? 0 : -1;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) list()->showPopup();
    }

  private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* namedListFactory(const QString& className, QObject* object) {
    // Returning nullptr leaves the object to Qt's other factories. Qt also asks with the names of
    // base classes, so a class derived from QComboBox arrives here too.
    if (className != QLatin1String("QComboBox") || !object->isWidgetType()) return nullptr;
    return new NamedList(static_cast<QComboBox*>(object));
}

}  // namespace

void nameListsByTheirLabels() {
    // A static's initializer runs once, so repeated calls do not install the factory again.
    static const bool installed = (QAccessible::installFactory(namedListFactory), true);
    (void)installed;
}

void nameFields(std::span<const ControlDef> controls, std::span<QWidget* const> widgets,
                const DialogUnits& units) {
    std::vector<QRect> rects(controls.size());
    for (std::size_t i = 0; i < controls.size() && i < widgets.size(); ++i)
        if (widgets[i])
            rects[i] =
                QRect(units.toPixels(QPoint(controls[i].x, controls[i].y)), widgets[i]->size());
    const std::vector<int> prompts = labellingPrompts(controls, rects);
    std::vector<QString> names(controls.size());
    for (std::size_t i = 0; i < prompts.size() && i < widgets.size(); ++i) {
        QWidget* field = widgets[i];
        // A name the widget already has is kept, and such a field takes no part in the numbering
        // below.
        if (!field || !namedByPrompt(controls[i].kind) || !field->accessibleName().isEmpty())
            continue;
        if (const int p = prompts[i]) {
            const auto prompt = static_cast<std::size_t>(p - 1);
            names[i] = nameFromPrompt(controls[prompt].text);
            // A QLabel has one buddy, so a prompt that labels several fields ends with the last of
            // them in control order.
            if (auto* label = qobject_cast<QLabel*>(widgets[prompt])) label->setBuddy(field);
        } else {
            names[i] = qs(controls[i].tip);
        }
    }
    // Fields on one parent that would share a name are told apart by their order: two
    // "Address:" lines become "Address 1" and "Address 2".
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].isEmpty()) continue;
        std::vector<std::size_t> same{i};
        for (std::size_t j = i + 1; j < names.size(); ++j)
            if (names[j] == names[i] && controls[j].parent == controls[i].parent) same.push_back(j);
        // A copy, because the loop below clears names[i] on its first turn and still needs the
        // text.
        const QString name = names[i];
        for (std::size_t k = 0; k < same.size(); ++k) {
            // Cleared so that the outer loop passes over fields already named here and does not
            // number them again.
            names[same[k]].clear();
            const QString numbered = same.size() > 1 ? name + u' ' + QString::number(k + 1) : name;
            widgets[same[k]]->setAccessibleName(numbered);
        }
    }
}

}  // namespace rt::detail
