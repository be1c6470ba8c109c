// The standard window frame. Every way into a window's code returns a Step, and the frame
// stops at the first Left: the return step has closed the window and nothing of it runs
// after. A started window is deleted by its closed handler, which the runtime runs only
// once no handler of the window is on the stack.

#include "standard_window.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/window.h"
#include "vok16w_gui/placement.h"

namespace vedivir {
namespace {

constexpr std::string_view kIniFile = "VEDIVIR.INI";

bool isPageEvent(rt::EventKind kind) {
    return kind == rt::EventKind::Accepted || kind == rt::EventKind::NewSelection ||
           kind == rt::EventKind::TabChanging || kind == rt::EventKind::Selected;
}

}  // namespace

struct StandardWindow::Impl {
    StandardWindow* self;
    const rt::WindowDef* def;
    std::string section;
    int focusControl;
    rt::EventKind recomputeOn;

    Impl(StandardWindow* w, const rt::WindowDef& d, std::string_view s, int focus,
         rt::EventKind recompute)
        : self(w), def(&d), section(s), focusControl(focus), recomputeOn(recompute) {}

    std::unique_ptr<rt::Window> window;
    std::vector<Binding> rows;
    std::optional<Command> waiting;  // a command waiting for the window it called
    // Checked by a called window closing: its caller may have gone meanwhile.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    bool opened = false;
    bool setUp = false;
    bool left = false;  // the return step has run

    // Step 2: the rows' fields in control order.
    std::vector<rt::FieldRef> fields() const {
        std::vector<rt::FieldRef> refs(def->controls.size());
        for (const Binding& row : rows) {
            if (row.control == 0) continue;
            auto& ref = refs.at(static_cast<std::size_t>(row.control - 1));
            assert(std::holds_alternative<std::monostate>(ref) && "a control bound twice");
            ref = row.field;
        }
        return refs;
    }

    enum class How : std::uint8_t { Called, Started, CalledFromWindow };

    // Steps 1 to 8; Left when the return step ran among them.
    // `closed`: what runs once a window called from a window has closed; `caller`: that
    // window.
    Step begin(How how, std::function<void()> closed = {}, rt::Window* caller = nullptr) {
        opened = false;
        setUp = false;
        left = false;
        self->initLocals();
        rows = self->bindings();
        window = std::make_unique<rt::Window>(*def, fields());
        // Step 3, the return point, is every Left that the steps below return.
        if (rt::lastKeyCode() == rt::kRightMouse) rt::resetKeyCode();
        if (self->presets() == Step::Left) return Step::Left;
        window->setHandler([this](const rt::Event& e) { handle(e); });
        if (how == How::Started)
            window->setClosedHandler([doomed = self] { delete doomed; });
        else if (closed)
            window->setClosedHandler(std::move(closed));
        // The values after opening go into the fields before the window shows them, so that
        // opening sets each control once; nothing runs in between that could see them.
        for (const Binding& row : rows)
            if (row.fill) row.fill();
        if (how == How::Started)
            window->open();
        else
            window->openCalled(caller);  // modal over its caller alone from the start
        opened = true;
        VOK_RestoreWindow(*window, section, kIniFile);
        if (self->postOpen() == Step::Left) return Step::Left;
        if (!rows.empty()) window->display();
        return Step::Continue;
    }

    void handle(const rt::Event& e) {
        if (self->beforeStandard(e) == Step::Left) return;
        standard(e);
        if (fromTables(e) == Step::Left) return;
        if (self->command(e) == Step::Left) return;
        Command calling = self->calls(e);
        if (!calling.ended()) {
            // The window's own events wait until the command goes on.
            window->hold(true);
            waiting.emplace(std::move(calling));
            waiting->whenEnded([this, e] {
                const Step step = waiting->result();
                waiting.reset();
                if (window) window->hold(false);
                if (step == Step::Continue) closeOnCloseEvent(e);
            });
            return;
        }
        if (calling.result() == Step::Left) return;
        closeOnCloseEvent(e);
    }

    // Step 10: a close-window event ends the event loop.
    void closeOnCloseEvent(const rt::Event& e) {
        if (e.kind == rt::EventKind::CloseWindow) (void)self->returnStep();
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

    // What the definition and the bindings decide: a tab sheet's page events refresh the
    // window, and an input's change recomputes the results that depend on it.
    Step fromTables(const rt::Event& e) {
        if (e.control < 1 || e.control > static_cast<int>(def->controls.size()))
            return Step::Continue;
        if (def->controls[static_cast<std::size_t>(e.control - 1)].kind ==
            rt::ControlKind::TabSheet) {
            if (isPageEvent(e.kind)) self->refresh();
            return Step::Continue;
        }
        if (e.kind != recomputeOn) return Step::Continue;
        bool recomputed = false;
        for (const Binding& row : rows) {
            if (std::find(row.inputs.begin(), row.inputs.end(), e.control) == row.inputs.end())
                continue;
            recomputed = true;
            row.fill();
        }
        if (recomputed) window->display();
        return Step::Continue;
    }

    // Runs the setup step unless it has run; true when it ran now.
    bool setupOnce() {
        if (setUp) return false;
        self->setup();
        setUp = true;
        return true;
    }
};

StandardWindow::StandardWindow(const rt::WindowDef& def, std::string_view section, int focusControl,
                               rt::EventKind recomputeOn)
    : impl_(std::make_unique<Impl>(this, def, section, focusControl, recomputeOn)) {}

StandardWindow::~StandardWindow() = default;

void StandardWindow::call() {
    if (impl_->begin(Impl::How::Called) == Step::Continue) {
        impl_->window->runModal();
        // Closed without a close-window event (the runtime shutting down): the return
        // step still runs; it saves nothing once the window is gone.
        if (!impl_->left) (void)returnStep();
    }
    impl_->window.reset();  // the definition is released
}

void StandardWindow::start(std::unique_ptr<StandardWindow> window) {
    if (!window) return;
    StandardWindow* w = window.release();
    // A window that opened is deleted by its closed handler; one that left before it
    // opened has none to come, and goes now.
    if (w->impl_->begin(Impl::How::Started) == Step::Left && !w->impl_->opened) delete w;
}

bool StandardWindow::Call::await_suspend(std::coroutine_handle<> resume) {
    StandardWindow* w = window_.release();
    // The called window's closed handler ends it and resumes the caller's command, unless
    // the caller has gone meanwhile; one that left before it opened has none to come.
    const auto goOn = [w, resume, caller = std::weak_ptr<int>(caller_.impl_->alive)] {
        // Closed without a close-window event (the runtime closing it): the return step
        // still runs; it saves nothing once the window is gone.
        if (!w->impl_->left) (void)w->returnStep();
        delete w;
        if (!caller.expired()) resume.resume();
    };
    // The caller's command may go on from another window's event (its last call closing),
    // so the caller is named rather than taken to be the current window.
    if (w->impl_->begin(Impl::How::CalledFromWindow, goOn, caller_.impl_->window.get()) ==
            Step::Left &&
        !w->impl_->opened) {
        delete w;
        return false;
    }
    return true;
}

void StandardWindow::setup() {
    refresh();
}

void StandardWindow::refresh() {
    if (!window().acceptAll()) window().display();
}

Step StandardWindow::returnStep() {
    Impl& d = *impl_;
    d.left = true;
    if (d.opened && d.window && d.window->isOpen()) {
        VOK_SaveWindow(*d.window, d.section, kIniFile);
        d.window->close();
    }
    return Step::Left;
}

rt::Window& StandardWindow::window() {
    return *impl_->window;
}
const rt::Window& StandardWindow::window() const {
    return *impl_->window;
}

}  // namespace vedivir
