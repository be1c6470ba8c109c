// The runtime's control kinds, one class each, and the table that finds a kind's class.

#include <algorithm>
#include <array>
#include <cstddef>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolTip>

#include "field_codec.h"
#include "picture_spin.h"
#include "runtime/control.h"
#include "runtime/dialog_units.h"
#include "tab_sheet.h"
#include "text_entry.h"

namespace rt {

namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

Control::Control(const ControlDef& def, int number, FieldRef field)
    : def_(&def), number_(number), field_(std::move(field)) {
    if (!def.picture.empty()) picture_ = Picture::parse(def.picture);
    range_ = detail::controlRange(def, picture_, field_);
}

Control::~Control() = default;

QSize Control::naturalSize() const {
    return widget_->sizeHint().expandedTo(QSize(0, 0));
}

QWidget* Control::parentWidget(ControlHost& host) const {
    const int p = def_->parent;
    if (p > 0 && p < number_)
        if (const Control* parent = host.control(p))
            if (QWidget* inside = parent->childParent()) return inside;
    return host.client();
}

int Control::pictureWidth(const QWidget& widget, int chars) const {
    const QFontMetrics metrics = widget.fontMetrics();
    int shown = chars * metrics.horizontalAdvance(u'x');
    // Digits are wider than an 'x' in many fonts, so a number, date or time counts them.
    if (picture_ && picture_->kind() != Picture::Kind::Text)
        shown = std::max(shown, metrics.horizontalAdvance(QString(chars, u'0')));
    return shown;
}

QSize Control::placedSize(const ControlHost& host) const {
    const DialogUnits& u = host.units();
    const QSize natural = def_->w > 0 && def_->h > 0 ? QSize() : naturalSize();
    return {def_->w > 0 ? u.toPixelsX(def_->w) : natural.width(),
            def_->h > 0 ? u.toPixelsY(def_->h) : natural.height()};
}

void Control::place(ControlHost& host, QWidget* widget) {
    const ControlDef& d = *def_;
    widget_ = widget;
    host.own(widget, number_);
    if (!d.font.family.empty() || d.font.points > 0 || d.font.bold || d.font.italic)
        widget->setFont(fontFor(d.font, host.top()->font()));
    if (d.color != kDefaultColor) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgb(d.color));
        palette.setColor(QPalette::Text, QColor::fromRgb(d.color));
        widget->setPalette(palette);
    }
    if (!d.tip.empty()) widget->setToolTip(qs(d.tip));
    widget->resize(placedSize(host));
    const QPoint pos = host.units().toPixels(QPoint(d.x, d.y));
    Control* parent = d.parent > 0 && d.parent < number_ ? host.control(d.parent) : nullptr;
    if (!parent || !parent->placeChild(widget, pos)) widget->move(pos);
}

namespace detail {
namespace {

// ---- menus -----------------------------------------------------------------------------

// The menu holding a menu control, or nullptr for the menu bar.
QMenu* parentMenu(ControlHost& host, const ControlDef& def, int number) {
    const int p = def.parent;
    const Control* parent = p > 0 && p < number ? host.control(p) : nullptr;
    return parent ? parent->menu() : nullptr;
}

class MenuControl final : public Control {
  public:
    using Control::Control;
    QMenu* menu() const override { return menu_; }

  private:
    void build(ControlHost& host) override {
        QMenu* parent = parentMenu(host, def(), number());
        menu_ = parent ? parent->addMenu(qs(def().text)) : host.menuBar()->addMenu(qs(def().text));
        menu_->setToolTipsVisible(true);
        setWidget(menu_);
        setAction(menu_->menuAction());
        action()->setToolTip(qs(def().tip));
    }

    QMenu* menu_ = nullptr;
};

class ItemControl final : public Control {
  public:
    using Control::Control;

  private:
    void build(ControlHost& host) override {
        QMenu* parent = parentMenu(host, def(), number());
        QMenuBar* bar = host.menuBar();
        QWidget* holder = parent ? static_cast<QWidget*>(parent) : bar;
        const Control* sibling = def().before > 0 ? host.control(def().before) : nullptr;
        QAction* above = sibling ? sibling->action() : nullptr;
        if (def().separatorBefore) {
            auto* separator = new QAction(holder);
            separator->setSeparator(true);
            holder->insertAction(above, separator);
        }
        auto* item = new QAction(qs(def().text), holder);
        holder->insertAction(above, item);  // nullptr: last
        setAction(item);
        action()->setToolTip(qs(def().tip));
        QObject::connect(action(), &QAction::triggered, host.context(), [&host, n = number()] {
            host.enqueue({EventKind::Accepted, n});
        });
    }
};

class SeparatorControl final : public Control {
  public:
    using Control::Control;

  private:
    void build(ControlHost& host) override {
        QMenu* parent = parentMenu(host, def(), number());
        setAction(parent ? parent->addSeparator() : host.menuBar()->addSeparator());
    }
};

// ---- fixed content -------------------------------------------------------------------

class LabelControl final : public Control {
  public:
    using Control::Control;
    void display() override {
        // QLabel compares the text itself.
        label_->setText(formatField(field(), picture()));
    }
    // A text showing a field is still empty when it is placed: as wide as its picture.
    QSize naturalSize() const override {
        const QSize hint = Control::naturalSize();
        if (!picture()) return hint;
        return {std::max(hint.width(), pictureWidth(*label_, picture()->width())), hint.height()};
    }

  private:
    void build(ControlHost& host) override {
        label_ = new QLabel(parentWidget(host));
        label_->setTextFormat(Qt::PlainText);  // texts stand as written, even with a '<'
        // A bound text is shown from its field; setting the row's text too would be a
        // second layout before the first paint.
        if (!isBound(field())) label_->setText(qs(def().text));
        place(host, label_);
    }

    QLabel* label_ = nullptr;
};

class ImageControl final : public Control {
  public:
    using Control::Control;

  private:
    void build(ControlHost& host) override {
        auto* label = new QLabel(parentWidget(host));
        // A missing image leaves the label empty: the window still opens.
        const QPixmap pixmap(QStringLiteral(":/images/") + qs(def().text));
        if (!pixmap.isNull()) label->setPixmap(pixmap);
        label->setScaledContents(def().w > 0 && def().h > 0);
        place(host, label);
    }
};

class BoxControl final : public Control {
  public:
    using Control::Control;

  private:
    void build(ControlHost& host) override {
        auto* box = new QGroupBox(qs(def().text), parentWidget(host));
        place(host, box);
        box->lower();  // a frame around controls must not cover them
    }
};

class RegionControl final : public Control {
  public:
    using Control::Control;
    // Over the texts inside it, so that the pointer over one of them is over the region
    // too; being invisible, it hides none of them.
    void built() override { widget()->raise(); }
    bool filter(QEvent* event) override {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
            window().enqueue({EventKind::RegionMouse, number()}, true);
        return false;
    }

  private:
    void build(ControlHost& host) override {
        auto* region = new QWidget(parentWidget(host));
        region->setMouseTracking(true);
        place(host, region);
        host.own(region, number(), true);
    }
};

// ---- tab sheets ----------------------------------------------------------------------

class TabSheetControl final : public Control {
  public:
    using Control::Control;
    TabSheet* sheet() const { return sheet_; }

  private:
    void build(ControlHost& host) override {
        sheet_ = new TabSheet(host.client(), parentWidget(host));
        place(host, sheet_);
        sheet_->lower();
        QObject::connect(sheet_, &QTabWidget::currentChanged, host.context(),
                         [&host, n = number()] {
                             host.enqueue({EventKind::TabChanging, n});
                             host.enqueue({EventKind::NewSelection, n});
                         });
    }

    TabSheet* sheet_ = nullptr;
};

class TabControl final : public Control {
  public:
    using Control::Control;
    QWidget* childParent() const override { return page_; }
    bool placeChild(QWidget* widget, QPoint clientPos) override {
        if (!sheet_) return false;
        sheet_->place(index_, widget, clientPos);
        return true;
    }

  private:
    void build(ControlHost& host) override {
        const int p = def().parent;
        auto* parent =
            p > 0 && p < number() ? dynamic_cast<TabSheetControl*>(host.control(p)) : nullptr;
        if (!parent) return;
        sheet_ = parent->sheet();
        page_ = new QWidget(sheet_);
        setWidget(page_);
        host.own(page_, number());
        const QSignalBlocker quiet(sheet_);  // the first page is no change of page
        index_ = sheet_->addTab(page_, qs(def().text));
        sheet_->setTabToolTip(index_, qs(def().tip));
    }

    TabSheet* sheet_ = nullptr;
    QWidget* page_ = nullptr;
    int index_ = -1;
};

// ---- fields --------------------------------------------------------------------------

class SpinControl final : public Control {
  public:
    using Control::Control;
    void display() override {
        // A control already showing its field is left alone: most of a redisplay changes
        // nothing, and setting a text lays out and repaints even when it is the same.
        const std::int64_t value = fieldValue(field()).value_or(0);
        if (value != spin_->value() || spin_->edited()) spin_->setValue(value);
    }
    bool update() override {
        const auto typed = spin_->typedValue();
        if (!typed || !setFieldValue(field(), *typed)) return false;
        spin_->setValue(*typed);
        return true;
    }
    // Enter completes a field that takes input; a result field leaves it to the window.
    bool keepsEnter() const override { return !def().readOnly; }

  private:
    void build(ControlHost& host) override {
        spin_ = new PictureSpin(picture(), range(), def().step, parentWidget(host));
        spin_->setReadOnly(def().readOnly);
        place(host, spin_);
        QObject::connect(spin_, &PictureSpin::stepped, host.context(), [this] { stepped(); });
        QObject::connect(spin_, &QAbstractSpinBox::editingFinished, host.context(),
                         [this] { committed(); });
    }
    // The substituted font's digits and the spin arrows can outgrow a width set for the
    // original font; a spin box never hides part of its own value.
    QSize placedSize(const ControlHost& host) const override {
        const QSize size = Control::placedSize(host);
        return {std::max(size.width(), naturalSize().width()), size.height()};
    }

    void stepped() {
        if (isBound(field()) && !setFieldValue(field(), spin_->value()))
            window().enqueue({EventKind::Rejected, number()});
        else
            window().enqueue({EventKind::NewSelection, number()});
    }

    // Return pressed or focus left: typed text goes into the field, or is rejected with a
    // tip that says what the field takes.
    void committed() {
        if (!spin_->edited()) return;
        const auto typed = spin_->typedValue();
        if (!typed) return refuse();
        if (*typed != spin_->value()) {
            if (isBound(field()) && !setFieldValue(field(), *typed)) return refuse();
            spin_->setValue(*typed);
            window().enqueue({EventKind::NewSelection, number()});
        } else {
            spin_->setValue(*typed);  // shown as the picture writes it
        }
        window().enqueue({EventKind::Accepted, number()});
    }

    void refuse() {
        const QString reason = spinRefusal(picture(), range());
        // Said where the user looks, and kept on the box for whoever reads it otherwise.
        spin_->setProperty("refusal", reason);
        // After the key that left the box (Tab), which would hide a tip shown while it runs.
        QMetaObject::invokeMethod(
            spin_,
            [spin = spin_, reason] {
                QToolTip::showText(spin->mapToGlobal(QPoint(0, spin->height())), reason, spin);
            },
            Qt::QueuedConnection);
        window().enqueue({EventKind::Rejected, number()});
    }

    PictureSpin* spin_ = nullptr;
};

class EntryControl final : public Control {
  public:
    using Control::Control;
    void display() override {
        const QString text = formatField(field(), picture());
        if (text != edit_->text()) {
            edit_->setText(text);
            edit_->setCursorPosition(0);
        } else {
            edit_->setModified(false);  // as setText would have left it
        }
    }
    bool update() override { return storeText(field(), picture(), range(), edit_->text()); }
    // A line edit's own hint is a fixed 17 characters; a field is as wide as its picture.
    QSize naturalSize() const override {
        const QSize hint = Control::naturalSize();
        const int x = edit_->fontMetrics().horizontalAdvance(u'x');
        const int chars = picture() ? picture()->width() : 17;
        return {hint.width() - 17 * x + pictureWidth(*edit_, chars), hint.height()};
    }
    // Enter commits the field; a result field is accepted and the key goes on to the
    // window's default button, as in a control that takes no input.
    bool keepsEnter() const override { return !def().readOnly; }
    // A result field cannot be edited, so leaving it for another control of the window is
    // what accepts it (as Return does).
    void focusEntered() override { visited_ = def().readOnly; }
    bool focusLeft() override { return std::exchange(visited_, false); }

  private:
    void build(ControlHost& host) override {
        edit_ = new QLineEdit(parentWidget(host));
        edit_->setReadOnly(def().readOnly);
        if (!def().readOnly && isTextField(field())) {
            keepCursorInText(edit_);
            refuseAtKeystroke(edit_, field());
        }
        place(host, edit_);
        QObject::connect(edit_, &QLineEdit::editingFinished, host.context(),
                         [this] { committed(); });
    }
    // A field of a long picture ends at the window's right edge and scrolls its text.
    QSize placedSize(const ControlHost& host) const override {
        QSize size = Control::placedSize(host);
        if (def().w == 0) {
            const int room = host.units().toPixelsX(host.definition().w - def().x - 4);
            size.setWidth(std::min(size.width(), std::max(1, room)));
        }
        return size;
    }

    // Return pressed or focus left. Typed text goes into the field, or is rejected; a
    // field left as it was shown commits nothing; a result field is accepted (by Return:
    // Qt reports no focus loss of an unedited field, focusLeft() does that).
    void committed() {
        if (def().readOnly) {
            visited_ = false;
        } else {
            const bool edited =
                edit_->isModified() ||
                (isBound(field()) && edit_->text() != formatField(field(), picture()));
            if (!edited) return;
            edit_->setModified(false);
            // A control character is refused; text longer than the field is cut to it, and
            // the field then shows what it kept.
            if (!controlRefusal(field(), edit_->text()).isEmpty() || !update())
                return window().enqueue({EventKind::Rejected, number()});
            display();
        }
        window().enqueue({EventKind::Accepted, number()});
    }

    QLineEdit* edit_ = nullptr;
    bool visited_ = false;  // a result field has the focus, not yet accepted
};

// ---- buttons and choices -------------------------------------------------------------

class ButtonControl final : public Control {
  public:
    using Control::Control;
    // Return and Enter press a focused button as Space does, in every window: Qt leaves
    // them to the default button of a dialog.
    bool filter(QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (!key->isAutoRepeat()) button_->click();  // one press for a held key, as with Space
        return true;
    }

  private:
    void build(ControlHost& host) override {
        button_ = new QPushButton(qs(def().text), parentWidget(host));
        if (def().isDefault) button_->setDefault(true);
        place(host, button_);
        host.own(button_, number(), true);
        QObject::connect(button_, &QPushButton::clicked, host.context(), [&host, n = number()] {
            host.enqueue({EventKind::Accepted, n});
        });
    }

    QPushButton* button_ = nullptr;
};

class CheckBoxControl final : public Control {
  public:
    using Control::Control;
    void display() override { box_->setChecked(fieldValue(field()).value_or(0) != 0); }
    bool update() override { return setFieldValue(field(), box_->isChecked() ? 1 : 0); }

  private:
    // A click stores the new state at once, as the arrows of a spin box do.
    void build(ControlHost& host) override {
        box_ = new QCheckBox(qs(def().text), parentWidget(host));
        place(host, box_);
        QObject::connect(box_, &QCheckBox::clicked, host.context(), [this] {
            if (isBound(field()) && !def().readOnly) (void)update();
            window().enqueue({EventKind::Accepted, number()});
        });
    }

    QCheckBox* box_ = nullptr;
};

class DropListControl final : public Control {
  public:
    using Control::Control;
    void display() override { list_->setCurrentIndex(itemHeld()); }
    bool update() override {
        return list_->currentIndex() < 0 ||
               storeText(field(), picture(), range(), list_->currentText());
    }

  private:
    void build(ControlHost& host) override {
        list_ = new QComboBox(parentWidget(host));
        const QString items = qs(def().text);
        if (!items.isEmpty()) {
            QStringList texts = items.split(u'|');
            if (items.endsWith(u'|')) texts.removeLast();
            list_->addItems(texts);
        }
        list_->setMaxVisibleItems(std::max(1, list_->count()));  // every item shown when dropped
        list_->setCurrentIndex(-1);
        place(host, list_);
        QObject::connect(list_, &QComboBox::activated, host.context(), [this] { picked(); });
    }

    // The item whose pick would store what the field holds; -1 for none.
    int itemHeld() const {
        const auto value = fieldValue(field());
        const QString text = formatField(field(), picture()).trimmed();
        for (int i = 0; i < list_->count(); ++i) {
            const QString item = list_->itemText(i);
            if (value ? parseValue(picture(), item) == value : item.trimmed() == text) return i;
        }
        return -1;
    }

    // The user picked an item: it goes into the field, or is rejected.
    void picked() {
        if (isBound(field()) && !def().readOnly && !update())
            return window().enqueue({EventKind::Rejected, number()});
        window().enqueue({EventKind::NewSelection, number()});
    }

    QComboBox* list_ = nullptr;
};

// ---- the table -----------------------------------------------------------------------

struct KindClass {
    ControlKind kind;
    ControlType type;
};

// One line per kind, in the order of ControlKind.
constexpr KindClass kKinds[] = {
    {ControlKind::Menu, controlType<MenuControl>()},
    {ControlKind::Item, controlType<ItemControl>()},
    {ControlKind::Separator, controlType<SeparatorControl>()},
    {ControlKind::Text, controlType<LabelControl>()},
    {ControlKind::Prompt, controlType<LabelControl>()},
    {ControlKind::Image, controlType<ImageControl>()},
    {ControlKind::Spin, controlType<SpinControl>()},
    {ControlKind::Entry, controlType<EntryControl>()},
    {ControlKind::Box, controlType<BoxControl>()},
    {ControlKind::Region, controlType<RegionControl>()},
    {ControlKind::TabSheet, controlType<TabSheetControl>()},
    {ControlKind::Tab, controlType<TabControl>()},
    {ControlKind::Button, controlType<ButtonControl>()},
    {ControlKind::CheckBox, controlType<CheckBoxControl>()},
    {ControlKind::DropList, controlType<DropListControl>()},
};

constexpr bool everyKindInOrder() {
    if (std::size(kKinds) != static_cast<std::size_t>(ControlKind::Custom)) return false;
    for (std::size_t i = 0; i < std::size(kKinds); ++i)
        if (static_cast<std::size_t>(kKinds[i].kind) != i) return false;
    return true;
}
static_assert(everyKindInOrder(), "every control kind before Custom needs its line, in order");

}  // namespace
}  // namespace detail

std::unique_ptr<Control> makeControl(const ControlDef& def, int number, FieldRef field) {
    const auto kind = static_cast<std::size_t>(def.kind);
    if (def.kind == ControlKind::Custom)
        return def.custom ? def.custom->make(def, number, std::move(field)) : nullptr;
    if (kind >= std::size(detail::kKinds)) return nullptr;
    return detail::kKinds[kind].type.make(def, number, std::move(field));
}

}  // namespace rt
