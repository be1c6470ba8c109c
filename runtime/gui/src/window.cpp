#include "runtime/window.h"

#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include "field_codec.h"
#include "field_labels.h"
#include "native_title.h"
#include "picture_spin.h"
#include "runtime/control.h"
#include "runtime/dialog_units.h"
#include "runtime/error_state.h"
#include "services.h"

namespace rt {
namespace {

constexpr Qt::WindowStates kNotNormal =
    Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Receives the signals and events of one window's widgets. Deleting it disconnects them
// all at once, so nothing reaches a window that is closing.
class Hub : public QObject {
  public:
    std::function<bool(QObject*, QEvent*)> filter;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return filter && filter(watched, event);
    }
};

/// Squared distance between two rectangles; 0 when they touch or overlap.
std::int64_t gap(const QRect& a, const QRect& b) {
    const std::int64_t dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const std::int64_t dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx * dx + dy * dy;
}

// One axis of the dialog units: its two conversions.
struct Axis {
    int (DialogUnits::*toPixels)(int) const noexcept;
    int (DialogUnits::*fromPixels)(int) const noexcept;
};
constexpr Axis kAcross{&DialogUnits::toPixelsX, &DialogUnits::fromPixelsX};
constexpr Axis kDown{&DialogUnits::toPixelsY, &DialogUnits::fromPixelsY};

// The whole dialog units nearest a pixel coordinate whose pixels lie at or after it
// (direction 1) or at or before it (direction -1).
int unitsAt(const DialogUnits& u, Axis axis, int px, int direction) {
    int units = (u.*axis.fromPixels)(px);
    while (((u.*axis.toPixels)(units)-px) * direction < 0) units += direction;
    return units;
}

}  // namespace

struct Window::Impl final : ControlHost {
    Window* self;
    WindowDef def;
    std::vector<FieldRef> fields;
    std::vector<std::unique_ptr<Control>> controls;  // controls[n - 1] is control n
    QHash<const QObject*, int> owners;               // widget -> the control it shows
    QSet<const QObject*> watchedWidgets;             // widgets whose events go to their control

    QWidget* topWidget = nullptr;
    QWidget* clientWidget = nullptr;
    QMenuBar* bar = nullptr;
    QStatusBar* statusBar = nullptr;
    std::unique_ptr<Hub> hub;
    QTimer* timer = nullptr;
    std::optional<DialogUnits> dialogUnits;
    int defaultButton = 0;  // the button Enter presses; 0: none

    std::deque<Event> queue;
    bool opened = false;
    bool scheduled = false;
    bool inHandler = false;
    bool held = false;           // events wait in the queue (see Window::hold)
    bool closedPending = false;  // the closed handler is still to run
    QSize shownSize;
    // The normal placement of the top-level widget, kept here because the platform reports
    // a restore from maximised only later, while a caller may read the placement at once.
    QRect normal;
    // From the program's request to maximise until the platform reports the window
    // maximised. Meanwhile a window manager may still report it normal, at a size it was
    // asked for earlier or already moved and sized to fill the screen: neither is a normal
    // placement.
    bool maximising = false;
    // The units the window was last placed at, with the pixels they became. A unit can be
    // smaller than a pixel, so converting those pixels back may give other units; while the
    // window stands where it was put it reads back the units it was put at, and a placement
    // saved and restored any number of times never creeps.
    struct Placed {
        Geometry units;
        QRect pixels;
    };
    std::optional<Placed> placed;
    Window* caller = nullptr;
    std::vector<QEventLoop*> loops;
    std::function<void(const Event&)> handler;
    std::function<void()> closedHandler;
    // Queued calls and running handlers check it: the Window may be gone when they resume.
    std::shared_ptr<int> alive = std::make_shared<int>(0);

    Impl(Window* w, const WindowDef& d, std::vector<FieldRef> f)
        : self(w), def(d), fields(std::move(f)) {}

    bool valid(int n) const { return n >= 1 && n <= static_cast<int>(def.controls.size()); }
    // Control n, or nullptr when the number names none, its row has no class or the window
    // is closed.
    Control* at(int n) const {
        return n >= 1 && n <= static_cast<int>(controls.size())
                   ? controls[static_cast<std::size_t>(n - 1)].get()
                   : nullptr;
    }

    // ---- what the controls see of the window ------------------------------------------

    void enqueue(Event event, bool coalesce = false) override {
        // Before the window is open its widgets only change under the program's hand,
        // which is no event.
        if (!opened) return;
        if (coalesce && !queue.empty() && queue.back().kind == event.kind &&
            queue.back().control == event.control)
            return;
        post(event);
    }
    QObject* context() override { return hub.get(); }
    QWidget* client() override { return clientWidget; }
    QWidget* top() override { return topWidget; }
    QMenuBar* menuBar() override { return bar; }
    const DialogUnits& units() const override { return *dialogUnits; }
    const WindowDef& definition() const override { return def; }
    Control* control(int n) override { return at(n); }
    void own(QWidget* widget, int n, bool watch = false) override {
        owners.insert(widget, n);
        if (watch && !watchedWidgets.contains(widget)) {
            watchedWidgets.insert(widget);
            widget->installEventFilter(hub.get());
        }
    }

    // ---- building ------------------------------------------------------------------

    void build() {
        hub = std::make_unique<Hub>();
        hub->filter = [this](QObject* o, QEvent* e) { return filter(o, e); };
        const bool mainWindow = def.menuWindow || def.statusBar || hasMenus();
        if (mainWindow) {
            auto* window = new QMainWindow;
            clientWidget = new QWidget(window);
            window->setCentralWidget(clientWidget);
            // Any menu control gets a menu bar to sit in, so its class need not check.
            bar = def.menuWindow || hasMenus() ? window->menuBar() : nullptr;
            if (def.statusBar) {
                // Its one section, drawn as wide as the window: a bar holding none shows
                // nothing but the frame's edge below it.
                statusBar = window->statusBar();
                auto* section = new QLabel(statusBar);
                section->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                section->setMinimumHeight(section->fontMetrics().height());
                statusBar->addWidget(section, 1);
            }
            topWidget = window;
        } else {
            topWidget = clientWidget = new QWidget;
        }
        topWidget->setAttribute(Qt::WA_DeleteOnClose, false);
        topWidget->setWindowTitle(qs(def.title));
        topWidget->setFont(fontFor(def.font, QApplication::font()));
        dialogUnits = DialogUnits::of(topWidget->font());
        topWidget->installEventFilter(hub.get());

        controls.clear();
        controls.reserve(def.controls.size());
        for (std::size_t i = 0; i < def.controls.size(); ++i)
            controls.push_back(makeControl(def.controls[i], static_cast<int>(i + 1),
                                           i < fields.size() ? fields[i] : FieldRef{}));
        for (const auto& c : controls)
            if (c) c->create(*this);
        std::vector<QWidget*> widgets;
        for (const auto& c : controls) {
            widgets.push_back(c ? c->widget() : nullptr);
            if (c && c->widget()) c->built();
            if (c && c->def().kind == ControlKind::Button && c->def().isDefault)
                defaultButton = c->number();
        }
        detail::nameFields(def.controls, widgets, *dialogUnits);

        const QSize clientSize = dialogUnits->toPixels(QSize(def.w, def.h));
        topWidget->resize(clientSize.grownBy(chrome()));
        if (!def.resizable) topWidget->setFixedSize(topWidget->size());

        timer = new QTimer(hub.get());
        // Intervals are given in hundredths; a coarse timer may fire 5% early.
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, hub.get(), [this] {
            enqueue({EventKind::Timer, 0}, true);
        });
        QObject::connect(qApp, &QApplication::focusChanged, hub.get(),
                         [this](QWidget* old, QWidget* now) { focusChanged(old, now); });
    }

    bool hasMenus() const {
        for (const ControlDef& c : def.controls)
            if (c.kind == ControlKind::Menu || c.kind == ControlKind::Item ||
                c.kind == ControlKind::Separator)
                return true;
        return false;
    }

    // Menu bar and status bar around the client area.
    QMargins chrome() const {
        return {0, bar ? bar->sizeHint().height() : 0, 0,
                statusBar ? statusBar->sizeHint().height() : 0};
    }

    // ---- fields ------------------------------------------------------------------

    void display(int n) {
        Control* c = at(n);
        if (c && c->widget() && detail::isBound(c->field())) c->display();
    }

    // Copies control n into its field; false when the field could not take it.
    bool update(int n) {
        Control* c = at(n);
        if (!c || !c->widget() || !detail::isBound(c->field()) || c->def().readOnly) return true;
        return c->update();
    }

    // ---- events ------------------------------------------------------------------

    bool filter(QObject* watched, QEvent* event) {
        if (watched == topWidget) {
            switch (event->type()) {
                case QEvent::Close:
                    // The window closes only after its handler has seen the close-window event.
                    event->ignore();
                    enqueue({EventKind::CloseWindow, 0});
                    return true;
                case QEvent::WindowActivate:
                    if (opened) detail::makeCurrent(self);
                    enqueue({EventKind::GainFocus, 0});
                    break;
                case QEvent::Resize:
                    if (opened && topWidget->isVisible() && topWidget->size() != shownSize) {
                        shownSize = topWidget->size();
                        enqueue({EventKind::Resized, 0}, true);
                    }
                    [[fallthrough]];
                case QEvent::Move:
                    if (opened && topWidget->isVisible() &&
                        !(topWidget->windowState() & kNotNormal) && !maximising)
                        normal = topWidget->geometry();
                    break;
                case QEvent::KeyPress:
                    return enterPressesDefault(static_cast<QKeyEvent*>(event)) ||
                           escapeCancels(static_cast<QKeyEvent*>(event));
                default:
                    break;
            }
            return false;
        }
        // Only the platform reports a state to the window handle; the widget also reports
        // the program's own changes, and not a state it already has.
        if (watched == topWidget->windowHandle() && event->type() == QEvent::WindowStateChange) {
            if (topWidget->windowHandle()->windowStates() & Qt::WindowMaximized) maximising = false;
            return false;
        }
        if (!watchedWidgets.contains(watched)) return false;
        Control* c = at(owners.value(watched));
        return c && c->filter(event);
    }

    // Enter that no control took (a spin box or an entry reports its commit and passes the
    // key on: it stays theirs) presses the default button.
    bool enterPressesDefault(QKeyEvent* key) {
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (defaultButton == 0 || !opened) return false;
        if (const Control* from = at(controlOf(QApplication::focusWidget()));
            from && from->keepsEnter())
            return false;
        auto* button = qobject_cast<QPushButton*>(at(defaultButton)->widget());
        if (!button || !button->isEnabled()) return false;
        if (!key->isAutoRepeat()) button->click();  // a held key presses it once
        return true;
    }

    // Escape that no control took (an open list takes it to close itself) presses the
    // window's Cancel button, or closes the window as the window system's close command
    // would. A window with a menu bar is the program's main window or a form of the user's
    // (the order form), which Escape must not close with what was typed.
    bool escapeCancels(QKeyEvent* key) {
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || !opened || bar)
            return false;
        if (key->isAutoRepeat()) return true;
        for (const auto& c : controls) {
            auto* button = qobject_cast<QPushButton*>(c->widget());
            if (button && button->isVisible() && button->isEnabled() &&
                button->text().remove(u'&') == QStringLiteral("Cancel")) {
                button->click();
                return true;
            }
        }
        enqueue({EventKind::CloseWindow, 0});
        return true;
    }

    // The control whose widget is `w` or holds it; 0 for none of this window's.
    int controlOf(QWidget* w) const {
        for (; w && w != topWidget; w = w->parentWidget())
            if (const auto it = owners.constFind(w); it != owners.constEnd()) return *it;
        return 0;
    }

    void focusChanged(QWidget* old, QWidget* now) {
        if (Control* left = at(controlOf(old));
            left && now && now->window() == topWidget && left->focusLeft())
            enqueue({EventKind::Accepted, left->number()});
        if (Control* entered = at(controlOf(now))) {
            entered->focusEntered();
            enqueue({EventKind::Selected, entered->number()});
        }
    }

    // An event posted by the program: queued even before the window opens.
    void post(Event event) {
        if (!topWidget) return;
        queue.push_back(event);
        schedule();
    }

    void schedule() {
        if (scheduled || !opened || inHandler || held || queue.empty()) return;
        scheduled = true;
        QMetaObject::invokeMethod(
            qApp,
            [this, weak = std::weak_ptr<int>(alive)] {
                if (weak.expired()) return;
                scheduled = false;
                deliverOne();
            },
            Qt::QueuedConnection);
    }

    // One event per turn of the event loop, and never while this window's handler runs:
    // a handler in a nested loop (a called window) finds its own events waiting afterwards.
    void deliverOne() {
        if (inHandler || held || !opened || queue.empty()) return;
        const Event event = queue.front();
        queue.pop_front();
        detail::makeCurrent(self);
        // A failed file operation's code is for the handler that ran it to read and report;
        // left over, it would make every later date and time query of the run answer 0.
        clearError();

        inHandler = true;
        struct Done {
            Impl* impl;
            std::weak_ptr<int> alive;
            ~Done() {
                if (alive.expired()) return;
                impl->inHandler = false;
                if (impl->closedPending)
                    impl->notifyClosed();
                else
                    impl->schedule();
            }
        } done{this, alive};

        if (handler) {
            const auto run = handler;  // the handler may replace itself or destroy the window
            run(event);
            if (done.alive.expired()) return;
        }
        defaultProcessing(event);
    }

    void defaultProcessing(const Event& event) {
        if (!opened) return;
        if (event.kind == EventKind::CloseWindow) return close();
        const Control* c = at(event.control);
        if (event.kind != EventKind::Accepted || !c) return;
        switch (c->def().action) {
            case StdAction::Close:
                enqueue({EventKind::CloseWindow, 0});
                break;
            case StdAction::PrintSetup: {
                // On the heap: closing the window while the dialog runs deletes it with its parent.
                const QPointer<QPrintDialog> dialog =
                    new QPrintDialog(&currentPrinter(), topWidget);
                // It only chooses the printer: nothing prints when it is answered.
                if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
                    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
                        ok->setText(QStringLiteral("OK"));
                dialog->exec();
                delete dialog.data();
                break;
            }
            case StdAction::None:
                break;
        }
    }

    // ---- life ------------------------------------------------------------------

    enum class Modality : std::uint8_t { None, Application, Caller };

    // `by`: the caller, when it is not the current window.
    void open(Modality modality, Window* by = nullptr) {
        if (opened) return;
        if (!topWidget) build();
        for (int n = 1; n <= static_cast<int>(controls.size()); ++n) display(n);
        const QScreen* screen =
            topWidget->screen() ? topWidget->screen() : QGuiApplication::primaryScreen();
        if (screen)
            topWidget->setGeometry(QStyle::alignedRect(
                Qt::LeftToRight, Qt::AlignCenter, topWidget->size(), screen->availableGeometry()));
        Window* current = by ? by : currentWindow();
        caller = current != self && detail::isOpenWindow(current) ? current : nullptr;
        normal = topWidget->geometry();
        placed.reset();
        opened = true;
        detail::makeCurrent(self);
        if (def.maximized)
            topWidget->setWindowState(topWidget->windowState() | Qt::WindowMaximized);
        maximising = topWidget->isMaximized();
        if (caller && modality == Modality::Application)
            topWidget->setWindowModality(Qt::ApplicationModal);
        else if (caller && modality == Modality::Caller)
            modalToCaller();
        topWidget->show();
        if (caller && modality == Modality::Caller && caller->widget())
            detail::standOver(*topWidget, *caller->widget());
        if (QWindow* handle = topWidget->windowHandle()) handle->installEventFilter(hub.get());
        shownSize = topWidget->size();
        // Whatever the program posted before opening comes after the open-window event.
        queue.push_front({EventKind::OpenWindow, 0});
        schedule();
    }

    void close() {
        if (!topWidget) return;
        const bool wasOpen = opened;
        opened = false;
        queue.clear();
        hub.reset();  // disconnects every signal and filter before the widgets go
        timer = nullptr;
        detail::forgetWindow(self);
        QWidget* widgets = topWidget;
        topWidget = clientWidget = nullptr;
        bar = nullptr;
        statusBar = nullptr;
        controls.clear();
        owners.clear();
        watchedWidgets.clear();
        defaultButton = 0;
        widgets->hide();
        delete widgets;
        for (QEventLoop* loop : loops) loop->quit();
        if (wasOpen && closedHandler) {
            closedPending = true;
            if (!inHandler) notifyClosed();
        }
    }

    // The closed handler may destroy this window, so it runs from the event loop, never
    // under the code that closed the window nor while the window's handler is on the stack
    // (it may be waiting in a nested loop): a handler that returns finds it pending and
    // queues it then.
    void notifyClosed() {
        QMetaObject::invokeMethod(
            qApp,
            [this, weak = std::weak_ptr<int>(alive)] {
                if (weak.expired() || inHandler || !closedPending) return;
                closedPending = false;
                if (!closedHandler) return;
                const auto run = closedHandler;
                run();
            },
            Qt::QueuedConnection);
    }

    // Blocks the caller's input alone: the platform knows the caller as the window this one
    // stands over, and every other window goes on taking input.
    void modalToCaller() {
        QWidget* over = caller->widget();
        if (!over || !over->windowHandle()) return;
        topWidget->winId();  // the platform window, to tell it whose it is
        topWidget->windowHandle()->setTransientParent(over->windowHandle());
        topWidget->setWindowModality(Qt::WindowModal);
    }

    // A called window holds its caller's input until it closes.
    void makeModal() {
        if (!caller || topWidget->windowModality() != Qt::NonModal) return;
        // Modality takes effect when a window is shown, so show it again.
        const bool visible = topWidget->isVisible();
        if (visible) topWidget->hide();
        topWidget->setWindowModality(Qt::ApplicationModal);
        if (visible) {
            if (!(topWidget->windowState() & kNotNormal)) topWidget->setGeometry(normal);
            topWidget->show();
        }
    }
};

Window::Window(const WindowDef& def, std::vector<FieldRef> fields)
    : impl_(std::make_unique<Impl>(this, def, std::move(fields))) {
    detail::recordKeys();
    detail::takeBlockedCloses();
    detail::nameListsByTheirLabels();
    detail::PictureSpin::describeMomentsByTheirText();
    impl_->build();
}

Window::~Window() {
    impl_->closedHandler = nullptr;
    impl_->close();
}

void Window::open() {
    impl_->open(Impl::Modality::None);
}
void Window::openModal() {
    impl_->open(Impl::Modality::Application);
}
void Window::closeWithCalled() {
    if (!impl_->topWidget) return;
    for (Window* w : detail::openWindowList())
        if (w != this && w->impl_->caller == this && detail::isOpenWindow(w)) w->closeWithCalled();
    // Queued behind the called windows' own: the procedure goes on once they have closed.
    impl_->topWidget->close();
}

void Window::openCalled(Window* caller) {
    impl_->open(Impl::Modality::Caller, caller);
}
void Window::hold(bool on) {
    impl_->held = on;
    impl_->schedule();
}
void Window::close() {
    impl_->close();
}
bool Window::isOpen() const noexcept {
    return impl_->opened;
}

void Window::setHandler(std::function<void(const Event&)> handler) {
    impl_->handler = std::move(handler);
}
void Window::setClosedHandler(std::function<void()> handler) {
    impl_->closedHandler = std::move(handler);
}

void Window::post(EventKind kind, int control) {
    impl_->post({kind, control});
}

void Window::focus(int control) {
    if (!impl_->valid(control)) return;
    QWidget* w = impl_->at(control) ? impl_->at(control)->widget() : nullptr;
    if (!w) return;
    // A text or an image takes no keys: the focus goes on to the next control that does,
    // where the Tab key would take it.
    if (w->focusPolicy() == Qt::NoFocus) {
        for (QWidget* next = w->nextInFocusChain(); next && next != w;
             next = next->nextInFocusChain()) {
            if (next->window() == w->window() && (next->focusPolicy() & Qt::TabFocus) &&
                next->isEnabled() && next->isVisibleTo(w->window())) {
                w = next;
                break;
            }
        }
    }
    w->setFocus(Qt::OtherFocusReason);
}

void Window::display(int control) {
    if (control != 0) {
        if (impl_->valid(control)) impl_->display(control);
        return;
    }
    for (int n = 1; n <= static_cast<int>(impl_->controls.size()); ++n) impl_->display(n);
}

void Window::update(int control) {
    const int first = control == 0 ? 1 : control;
    const int last = control == 0 ? static_cast<int>(impl_->controls.size()) : control;
    for (int n = first; n <= last; ++n)
        if (impl_->valid(n) && !impl_->update(n)) impl_->post({EventKind::Rejected, n});
}

std::optional<std::int64_t> Window::value(int control) const {
    // The field outlives the window's widgets: it is the procedure's.
    const auto n = static_cast<std::size_t>(control - 1);
    if (!impl_->valid(control) || n >= impl_->fields.size()) return std::nullopt;
    return detail::fieldValue(impl_->fields[n]);
}

Geometry Window::geometry() const {
    if (!impl_->topWidget) return {};
    const QRect outer = impl_->opened ? impl_->normal : impl_->topWidget->geometry();
    const QRect client = impl_->dialogUnits->fromPixels(outer.marginsRemoved(impl_->chrome()));
    Geometry g{client.x(), client.y(), client.width(), client.height()};
    if (const auto& placed = impl_->placed; placed && placed->pixels == outer) {
        g.x = placed->units.x;
        g.y = placed->units.y;
        if (impl_->def.resizable) {
            g.w = placed->units.w;
            g.h = placed->units.h;
        }
    }
    return g;
}

void Window::setGeometry(const Geometry& g) {
    QWidget* top = impl_->topWidget;
    if (!top) return;
    // A position far beyond any screen is cut to one small enough that Qt's rectangle
    // arithmetic cannot overflow; a size to that of all the screens together, since the
    // window's backing store must be allocated in full.
    constexpr int kFar = 1 << 24;
    const QScreen* screen = top->screen() ? top->screen() : QGuiApplication::primaryScreen();
    const QMargins chrome = impl_->chrome();
    const QSize room = (screen ? screen->virtualSize() : QSize(kFar, kFar))
                           .shrunkBy(chrome)
                           .expandedTo(QSize(1, 1));
    const DialogUnits& u = *impl_->dialogUnits;
    const QPoint pos(u.toPixelsX(g.x), u.toPixelsY(g.y));
    const QSize size(u.toPixelsX(g.w), u.toPixelsY(g.h));
    const QPoint keptPos(std::clamp(pos.x(), -kFar, kFar), std::clamp(pos.y(), -kFar, kFar));
    const QSize keptSize(std::clamp(size.width(), 0, room.width()),
                         std::clamp(size.height(), 0, room.height()));
    QRect outer = QRect(keptPos, keptSize).marginsAdded(chrome);
    if (!impl_->def.resizable) outer.setSize(top->size());  // a fixed window only moves
    impl_->normal = outer;
    if (keptPos == pos && keptSize == size)
        impl_->placed = Impl::Placed{g, outer};
    else
        impl_->placed.reset();
    top->setGeometry(outer);
}

namespace {

/// A placement that lies wholly off every screen (a monitor unplugged since, or a file
/// edited by hand) would reopen the window where nobody can see or reach it. It is moved
/// onto the nearest screen instead, frame and title bar included, its size kept unless the
/// screen is smaller. A window that is only partly off a screen is left where it was put.
Geometry ontoAScreen(const Window& window, Geometry g) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QWidget* top = window.widget();
    if (screens.isEmpty() || !top) return g;
    const DialogUnits u = window.dialogUnits();

    // What surrounds the client area: the frame, and the menu and status bars.
    const Geometry now = window.geometry();
    const QRect client = u.toPixels(QRect(now.x, now.y, now.w, now.h));
    const QRect frame = top->frameGeometry();
    const QMargins around(
        std::max(0, client.left() - frame.left()), std::max(0, client.top() - frame.top()),
        std::max(0, frame.right() - client.right()), std::max(0, frame.bottom() - client.bottom()));

    const QRect placed =
        u.toPixels(QRect(g.x, g.y, std::max(g.w, 1), std::max(g.h, 1))).marginsAdded(around);
    const QScreen* nearest = nullptr;
    std::int64_t nearestGap = std::numeric_limits<std::int64_t>::max();
    for (const QScreen* screen : screens) {
        const QRect area = screen->availableGeometry();
        if (area.intersects(placed)) return g;
        if (const std::int64_t d = gap(placed, area); d < nearestGap) {
            nearestGap = d;
            nearest = screen;
        }
    }

    const QRect area = nearest->availableGeometry();
    if (window.resizable()) {
        const int roomX = area.width() - around.left() - around.right();
        const int roomY = area.height() - around.top() - around.bottom();
        g.w = std::max(1, std::min(g.w, unitsAt(u, kAcross, roomX, -1)));
        g.h = std::max(1, std::min(g.h, unitsAt(u, kDown, roomY, -1)));
    }
    const int minX = unitsAt(u, kAcross, area.left() + around.left(), 1);
    const int maxX =
        unitsAt(u, kAcross, area.left() + area.width() - around.right() - u.toPixelsX(g.w), -1);
    const int minY = unitsAt(u, kDown, area.top() + around.top(), 1);
    const int maxY =
        unitsAt(u, kDown, area.top() + area.height() - around.bottom() - u.toPixelsY(g.h), -1);
    g.x = std::clamp(g.x, minX, std::max(minX, maxX));
    g.y = std::clamp(g.y, minY, std::max(minY, maxY));
    return g;
}

}  // namespace

void Window::setGeometryOnScreen(const Geometry& g) {
    setGeometry(ontoAScreen(*this, g));
}

bool Window::maximized() const {
    return impl_->topWidget && impl_->topWidget->isMaximized();
}

void Window::setMaximized(bool on) {
    // Turning maximised off leaves a minimised window minimised: saving a placement relies
    // on seeing that afterwards.
    if (QWidget* top = impl_->topWidget) {
        const Qt::WindowStates state = top->windowState();
        top->setWindowState(on ? (state & ~Qt::WindowMinimized) | Qt::WindowMaximized
                               : state & ~Qt::WindowMaximized);
        impl_->maximising = on && (impl_->maximising || !(state & Qt::WindowMaximized));
    }
}

bool Window::minimized() const {
    return impl_->topWidget && impl_->topWidget->isMinimized();
}
bool Window::resizable() const noexcept {
    return impl_->def.resizable;
}
bool Window::acceptAll() const noexcept {
    return false;
}

void Window::setTimer(int hundredths) {
    if (!impl_->timer) return;
    if (hundredths > 0)
        impl_->timer->start(std::min(hundredths, std::numeric_limits<int>::max() / 10) * 10);
    else
        impl_->timer->stop();
}

void Window::setTitle(std::string_view title) {
    if (!impl_->topWidget) return;
    impl_->topWidget->setWindowTitle(qs(title));
    if (title.empty()) detail::showEmptyTitle(*impl_->topWidget);
}

void Window::setButtonText(int control, std::string_view text) {
    if (!impl_->valid(control)) return;
    const Control* c = impl_->at(control);
    if (!c) return;
    if (auto* button = qobject_cast<QAbstractButton*>(c->widget()))
        button->setText(qs(text));
    else if (c->action())
        c->action()->setText(qs(text));
}

void Window::runModal() {
    if (!impl_->opened) return;
    impl_->makeModal();
    const std::weak_ptr<int> alive = impl_->alive;
    Window* const caller = impl_->caller;
    QEventLoop loop;
    impl_->loops.push_back(&loop);
    loop.exec();
    // The caller's code runs on from here, so it is the current window again, whatever
    // other windows handled events meanwhile.
    if (detail::isOpenWindow(caller)) detail::makeCurrent(caller);
    if (alive.expired()) return;
    std::erase(impl_->loops, &loop);
}

const WindowDef& Window::definition() const noexcept {
    return impl_->def;
}

QWidget* Window::widget(int control) const {
    if (control == 0) return impl_->topWidget;
    const Control* c = impl_->at(control);
    return c ? c->widget() : nullptr;
}

QAction* Window::action(int control) const {
    const Control* c = impl_->at(control);
    return c ? c->action() : nullptr;
}

DialogUnits Window::dialogUnits() const {
    return *impl_->dialogUnits;
}

}  // namespace rt
