#pragma once
// A loaded window definition: its Qt widgets, its bound fields and its event queue.
//
// Events: Qt signals become the runtime's event kinds, are queued per window and handed
// to the window's handler one at a time from the Qt event loop (never re-entrantly).
// post() goes through the same queue.
//
// Threads: every window lives on the Qt GUI thread. A window "started on its own thread"
// is an independent top-level window driven by its handler; a "called" window is modal to
// its caller alone (openCalled), whose procedure holds its own events until it closes.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/definition.h"
#include "runtime/fixed_text.h"
#include "runtime/packed.h"

class QAction;
class QPrinter;
class QWidget;

namespace rt {

class DialogUnits;

enum class EventKind : std::uint8_t {
    None,
    Accepted,      // a button or menu item was chosen; a field's edit was committed
    NewSelection,  // a spin box's value changed; a tab sheet's page changed
    Selected,      // a control got the focus
    Rejected,      // input a field cannot hold (bad text, value outside the range)
    TabChanging,   // a tab sheet is about to change page
    RegionMouse,   // the mouse entered or moved within a region
    OpenWindow,
    GainFocus,  // the window became active
    CloseWindow,
    Timer,
    Resized,
};

struct Event {
    EventKind kind = EventKind::None;
    int control = 0;  // control number, 0 for window events
};

/// A bound field: the address of a procedure's variable, shown through its control. A text
/// field is any FixedText<N> (through its TextField base).
using FieldRef = std::variant<std::monostate, std::uint8_t*, std::int16_t*, std::uint16_t*,
                              std::int32_t*, PackedDate*, PackedTime*, TextField*>;

/// Placement in dialog units.
struct Geometry {
    int x = 0, y = 0, w = 0, h = 0;
    friend constexpr bool operator==(const Geometry&, const Geometry&) = default;
};

class Window {
  public:
    /// Loads `def`; `fields[i]` is bound to control i+1 (monostate: unbound). Not shown yet.
    Window(const WindowDef& def, std::vector<FieldRef> fields);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Shows the window (centred, at its defined size) and queues the open-window event.
    /// The window becomes the current window (see currentWindow()).
    void open();
    /// open() for a window that runModal() will run: modal from the moment it shows, so
    /// the placement it is given after opening (a maximised state included) is not lost
    /// to the window being shown again.
    void openModal();
    /// open() for a window whose caller's procedure waits for it to close: modal to the
    /// caller alone, so every other window goes on taking input. The caller is `caller`, or
    /// when that is nullptr the window current when this one opens; it is the caller only
    /// while it is open.
    void openCalled(Window* caller = nullptr);
    /// Hides and destroys the widgets; no event is delivered afterwards.
    void close();
    /// The window system's close command for a window that may have called others: the
    /// windows it called (and the ones they called) get it first and close as it closes
    /// them, their placements saved, then this window, whose close-window event waits until
    /// its procedure goes on. Qt drops the command for a window that waits for another, so
    /// the runtime takes it from the window system and brings it here.
    void closeWithCalled();
    bool isOpen() const noexcept;

    /// Called for each event, one at a time. After a close-window event has been handled
    /// and the handler did not close the window itself, the window closes.
    void setHandler(std::function<void(const Event&)> handler);
    /// Called once when the window has closed (by close() or a close-window event), from
    /// the event loop once the code that closed it and every running handler of this
    /// window have returned, so it may destroy this.
    void setClosedHandler(std::function<void()> handler);

    /// While held, the window's events wait in its queue and none reaches its handler: its
    /// procedure waits for a window it called. Releasing delivers them in order.
    void hold(bool on);
    /// Queues an event; one posted before open() comes after the open-window event.
    void post(EventKind kind, int control = 0);
    /// Gives `control` the focus; a text or image passes it on to the next control in the
    /// tab order that takes keys.
    void focus(int control);
    /// Shows the bound field's value in `control`; 0 redisplays every control.
    void display(int control = 0);
    /// Copies the shown values into their fields; 0 for every control. Result fields
    /// (read-only) are the program's and stay as they are. A value the field cannot hold
    /// leaves it unchanged and queues a rejected event for the control.
    void update(int control = 0);
    /// The bound field of `control` as a number: whole numbers as they are, a packed date as
    /// its day number, a packed time as its hundredths, in full where the picture shows less.
    /// std::nullopt for text and unbound fields.
    std::optional<std::int64_t> value(int control) const;

    Geometry geometry() const;          // normal placement when not maximised
    void setGeometry(const Geometry&);  // position and size together
    /// setGeometry() for a stored placement: one that lies wholly off every screen (a
    /// monitor unplugged since, a file edited by hand) is moved onto the nearest screen,
    /// frame and title bar included, its size kept unless that screen is smaller.
    void setGeometryOnScreen(const Geometry&);
    bool maximized() const;
    void setMaximized(bool on);
    bool minimized() const;
    bool resizable() const noexcept;
    /// The accept-all state: this runtime validates each field as it is committed and never
    /// all at once, so it is always false; the refresh step still asks.
    bool acceptAll() const noexcept;
    void setTimer(int hundredths);  // 0 stops it
    void setTitle(std::string_view title);
    void setButtonText(int control, std::string_view text);

    /// Runs a local event loop until this window has closed (the caller of a called window).
    /// When another window was current at open(), that one is the caller: this window
    /// becomes application-modal, so the caller takes no input until it closes, and is the
    /// current window again when this returns.
    void runModal();

    const WindowDef& definition() const noexcept;
    /// The Qt widget of a control (nullptr for menus' non-widget parts), or of the window for 0.
    QWidget* widget(int control = 0) const;
    /// The menu action of a menu, item or separator; nullptr for other controls.
    QAction* action(int control) const;
    /// The dialog units of the window's font (see dialog_units.h).
    DialogUnits dialogUnits() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// The window whose procedure runs now (the last opened or activated one); nullptr when none.
Window* currentWindow() noexcept;

/// The runtime's shutdown: closes every window still open as the window system's close
/// command would (each handler sees its close-window event, so a program window saves its
/// placement), and runs their closed handlers. Returns once they have closed.
void closeOpenWindows();

/// Sounds the default beep (0) or sound code 64. Counted for tests, with the code asked for.
void beep(int sound = 0);
int beepCount() noexcept;
int lastBeepSound() noexcept;

/// Last key code recorded by the runtime; kRightMouse after a right-button click.
inline constexpr int kRightMouse = 2;
int lastKeyCode() noexcept;
void resetKeyCode() noexcept;

/// The printer that reports print on; the standard printer-setup action edits it.
QPrinter& currentPrinter();

}  // namespace rt
