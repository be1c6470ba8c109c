// The standard window frame. The return point is an exception private to this file: the
// return step throws it, and every way into a window's code (the steps up to the post-open
// settings, and the event handler) catches it, so nothing after the return step runs
// wherever it is called from. It never crosses a Qt frame: the handler catches it before
// returning to the runtime.

#include "standard_window.h"

#include <cstdint>
#include <string>

#include <QCoreApplication>

#include "runtime/window.h"
#include "vok16w/placement.h"

namespace vedivir {
namespace {

constexpr std::string_view kIniFile = "VEDIVIR.INI";

struct ReturnPoint {};

}  // namespace

struct StandardWindow::Impl {
    StandardWindow* self;
    const rt::WindowDef* def;
    std::string section;
    int focusControl;

    Impl(StandardWindow* w, const rt::WindowDef& d, std::string_view s, int focus)
        : self(w), def(&d), section(s), focusControl(focus) {}

    std::unique_ptr<rt::Window> window;
    std::int32_t opened = 0;
    std::int32_t setUp = 0;
    bool left = false;     // the return step has run
    bool started = false;  // owned by the frame until it closes
    int handlerDepth = 0;  // handlers of this window on the stack
    bool deletePending = false;

    // Steps 1 to 8. False when the return step ran among them.
    bool begin() {
        try {
            opened = 0;
            setUp = 0;
            left = false;
            self->initLocals();
            window = std::make_unique<rt::Window>(*def, self->fields());
            // Step 3: the return point is the catch below and the one in handle().
            if (rt::lastKeyCode() == rt::kRightMouse) rt::resetKeyCode();
            self->presets();
            window->setHandler([this](const rt::Event& e) { handle(e); });
            if (started) window->setClosedHandler([this] { release(); });
            window->open();
            opened = 1;
            VOK_RestoreWindow(section, kIniFile);
            self->postOpen();
            return true;
        } catch (const ReturnPoint&) {
            return false;
        }
    }

    void handle(const rt::Event& e) {
        ++handlerDepth;
        try {
            self->beforeStandard(e);
            standard(e);
            self->command(e);
            // Step 10: a close-window event ends the event loop.
            if (e.kind == rt::EventKind::CloseWindow) self->returnStep();
        } catch (const ReturnPoint&) {
        }
        if (--handlerDepth == 0 && deletePending) scheduleDelete();
    }

    void standard(const rt::Event& e) {
        switch (e.kind) {
            case rt::EventKind::OpenWindow:
                setupOnce();
                window->focus(focusControl);
                break;
            case rt::EventKind::GainFocus:
                if (!setupOnce()) self->refresh();
                break;
            case rt::EventKind::Rejected:
                rt::beep();
                window->display(e.control);
                break;
            case rt::EventKind::Resized:
                if (self->refreshOnResize()) self->refresh();
                break;
            default:
                break;
        }
    }

    // Runs the setup step unless it has run; true when it ran now.
    bool setupOnce() {
        if (setUp != 0) return false;
        self->setup();
        setUp = 1;
        return true;
    }

    // A started window has closed: the object goes, but never under its own handler.
    void release() {
        if (handlerDepth > 0) {
            deletePending = true;
            return;
        }
        scheduleDelete();
    }

    void scheduleDelete() {
        deletePending = false;
        StandardWindow* doomed = self;
        QMetaObject::invokeMethod(
            qApp, [doomed] { delete doomed; }, Qt::QueuedConnection);
    }
};

StandardWindow::StandardWindow(const rt::WindowDef& def, std::string_view section, int focusControl)
    : impl_(std::make_unique<Impl>(this, def, section, focusControl)) {}

StandardWindow::~StandardWindow() = default;

void StandardWindow::call() {
    if (impl_->begin()) {
        impl_->window->runModal();
        // Closed without a close-window event (the runtime shutting down): the return
        // step still runs; it saves nothing once the window is gone.
        if (!impl_->left) {
            try {
                returnStep();
            } catch (const ReturnPoint&) {
            }
        }
    }
    impl_->window.reset();  // the definition is released
}

void StandardWindow::start(std::unique_ptr<StandardWindow> window) {
    if (!window) return;
    StandardWindow* w = window.release();
    w->impl_->started = true;
    // A window that left before it opened has no closed handler to come: it goes now.
    // One that opened is deleted by its closed handler.
    if (!w->impl_->begin() && w->impl_->opened == 0) delete w;
}

void StandardWindow::setup() {
    refresh();
}

void StandardWindow::refresh() {
    if (!window().acceptAll()) window().display();
}

void StandardWindow::returnStep() {
    Impl& d = *impl_;
    d.left = true;
    if (d.opened == 1 && d.window && d.window->isOpen()) {
        // The placement routines work on the current window, which another window opened
        // meanwhile may have become.
        d.window->makeCurrent();
        VOK_SaveWindow(d.section, kIniFile);
        d.window->close();
    }
    throw ReturnPoint{};
}

rt::Window& StandardWindow::window() {
    return *impl_->window;
}
const rt::Window& StandardWindow::window() const {
    return *impl_->window;
}

}  // namespace vedivir
