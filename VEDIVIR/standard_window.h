#pragma once
// The standard window frame every program window follows: load, presets, open, restore
// placement, post-open settings, event loop with the standard handlers, and the return
// step that saves the placement and closes.

#include <memory>
#include <string_view>
#include <vector>

#include "runtime/window.h"

namespace vedivir {

class StandardWindow {
  public:
    virtual ~StandardWindow();
    StandardWindow(const StandardWindow&) = delete;
    StandardWindow& operator=(const StandardWindow&) = delete;

    /// Runs the window on the caller's thread: returns when it has closed.
    void call();
    /// Runs the window as its own thread: returns once it is open; the frame owns it until
    /// it closes.
    static void start(std::unique_ptr<StandardWindow> window);

  protected:
    StandardWindow(const rt::WindowDef& def, std::string_view section, int focusControl);

    /// Bound fields in control order (step 2). Called once, before loading.
    virtual std::vector<rt::FieldRef> fields() { return {}; }
    virtual void initLocals() {}  // step 1: the window's text locals
    virtual void presets() {}     // step 5
    virtual void postOpen() {}    // step 8
    /// Runs before the standard handling of the event kind.
    virtual void beforeStandard(const rt::Event&) {}
    /// The window's commands, after the standard handling of the event kind.
    virtual void command(const rt::Event&) {}
    /// Whether the resized event runs the refresh step (only the splash windows do).
    virtual bool refreshOnResize() const { return false; }

    void setup();
    void refresh();
    void sync() {}
    /// Saves the placement, closes the window and leaves the procedure: nothing after it runs.
    [[noreturn]] void returnStep();

    rt::Window& window();
    const rt::Window& window() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vedivir
