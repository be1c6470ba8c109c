#pragma once
// A control kind is one class behind the interface below: it builds its widget (or menu
// action), shows its bound field, reads the field back, and reports its events to its
// window. The window keeps only its own life, its event queue and its geometry.
//
// The runtime's kinds are found from ControlDef::kind by a table the compiler checks (a
// kind with no class does not build). A program's own kind needs no change to the runtime:
// a class derived from Control, one `constexpr ControlType` line naming it, and rows of kind
// Custom that point at that line.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include <QPoint>
#include <QSize>

#include "runtime/definition.h"
#include "runtime/picture.h"
#include "runtime/window.h"

class QAction;
class QEvent;
class QMenu;
class QMenuBar;
class QObject;
class QWidget;

namespace rt {

class Control;
class DialogUnits;

namespace detail {

/// Values a control accepts.
struct Range {
    std::int64_t low = 0, high = 0;
    bool contains(std::int64_t v) const noexcept { return low <= v && v <= high; }
    Range intersect(const Range& o) const noexcept;
};

}  // namespace detail

/// What a control needs of the window it lies in.
class ControlHost {
  public:
    /// Queues an event from the control's widgets (none is queued before the window opens).
    /// `coalesce`: a repeat of the last queued event adds nothing.
    virtual void enqueue(Event event, bool coalesce = false) = 0;
    /// The object to connect the widgets' signals to: its connections end when the window
    /// closes, so nothing reaches a window that is closing.
    virtual QObject* context() = 0;
    virtual QWidget* client() = 0;  // the client area, whose coordinates definitions use
    virtual QWidget* top() = 0;
    virtual QMenuBar* menuBar() = 0;  // nullptr for a window without menus
    virtual const DialogUnits& units() const = 0;
    virtual const WindowDef& definition() const = 0;
    /// Control n of the window; nullptr outside 1 to the number of controls.
    virtual Control* control(int n) = 0;
    /// Records that `widget` shows control n (so focus changes are traced back to it) and,
    /// when `watched`, routes the widget's events to that control's filter().
    virtual void own(QWidget* widget, int n, bool watched = false) = 0;

  protected:
    ~ControlHost() = default;
};

/// One control of a window: the class of its kind over its definition row and bound field.
class Control {
  public:
    Control(const ControlDef& def, int number, FieldRef field);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    /// Builds the control in the window `host`.
    void create(ControlHost& host) {
        host_ = &host;
        build(host);
    }
    /// Runs once every control of the window is built.
    virtual void built() {}
    /// Shows the bound field (called only for a bound field and a built control).
    virtual void display() {}
    /// Copies what the control shows into its field; false when the field cannot take it.
    virtual bool update() { return true; }
    /// The size the control takes where its definition gives none.
    virtual QSize naturalSize() const;
    /// An event of a widget owned as watched; true when the control took it.
    virtual bool filter(QEvent*) { return false; }
    /// Whether Enter stays with this control instead of pressing the default button.
    virtual bool keepsEnter() const { return false; }
    /// The focus came to the control; `focusLeft` returns whether leaving it for another
    /// control of the window accepts it.
    virtual void focusEntered() {}
    virtual bool focusLeft() { return false; }
    /// For a control that holds others: the menu its items go into, the widget its
    /// controls lie on, and their placing there (false: placed as on the client area).
    virtual QMenu* menu() const { return nullptr; }
    virtual QWidget* childParent() const { return nullptr; }
    virtual bool placeChild(QWidget*, QPoint) { return false; }

    const ControlDef& def() const noexcept { return *def_; }
    int number() const noexcept { return number_; }
    const FieldRef& field() const noexcept { return field_; }
    const std::optional<Picture>& picture() const noexcept { return picture_; }
    const detail::Range& range() const noexcept { return range_; }
    QWidget* widget() const noexcept { return widget_; }
    QAction* action() const noexcept { return action_; }

  protected:
    /// Makes the widget (placed with place()) or the menu action.
    virtual void build(ControlHost& host) = 0;
    /// The widget a new widget of this control is made in: its tab's page or the client.
    QWidget* parentWidget(ControlHost& host) const;
    /// What every widget control shares: font, colour, tip, position and size.
    void place(ControlHost& host, QWidget* widget);
    void setAction(QAction* action) noexcept { action_ = action; }
    /// The widget of a control that place() does not lay out (a menu, a tab's page).
    void setWidget(QWidget* widget) noexcept { widget_ = widget; }
    /// The width a picture shows at in `widget`'s font, digits counted for non-text.
    int pictureWidth(const QWidget& widget, int chars) const;
    /// The control's size in pixels from its definition, or its natural size.
    virtual QSize placedSize(const ControlHost& host) const;
    ControlHost& window() const noexcept { return *host_; }

  private:
    const ControlDef* def_;
    int number_;
    FieldRef field_;
    std::optional<Picture> picture_;
    detail::Range range_;
    QWidget* widget_ = nullptr;
    QAction* action_ = nullptr;
    ControlHost* host_ = nullptr;
};

/// A control kind's class, for the runtime's kind table and for ControlDef::custom.
struct ControlType {
    std::unique_ptr<Control> (*make)(const ControlDef& def, int number, FieldRef field);
};

/// The ControlType of class `C`, constructed as Control is.
template <class C>
constexpr ControlType controlType() {
    return {[](const ControlDef& def, int number, FieldRef field) -> std::unique_ptr<Control> {
        return std::make_unique<C>(def, number, std::move(field));
    }};
}

/// Makes control `number` of its window from its row: the class of its kind, or the
/// row's own class for a Custom row (nullptr for a Custom row naming none).
std::unique_ptr<Control> makeControl(const ControlDef& def, int number, FieldRef field);

}  // namespace rt
