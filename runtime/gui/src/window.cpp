#include "runtime/window.h"

#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include "field_codec.h"
#include "field_labels.h"
#include "picture_spin.h"
#include "runtime/dialog_units.h"
#include "services.h"
#include "tab_sheet.h"
#include "text_entry.h"

namespace rt {
namespace {

using detail::PictureSpin;
using detail::Range;
using detail::TabSheet;

// Widgets carry their control number so focus changes can be traced back to a control.
constexpr const char* kControlProperty = "rtControl";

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

// Return and Enter press a focused button as Space does, in every window: Qt leaves them
// to the default button of a dialog. True when the event was such a key.
bool pressedByEnter(QPushButton* button, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (!key->isAutoRepeat()) button->click();  // one press for a held key, as with Space
    return true;
}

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

struct Window::Impl {
    struct Control {
        const ControlDef* def = nullptr;
        FieldRef field;
        std::optional<Picture> picture;
        Range range;
        QWidget* widget = nullptr;
        QAction* action = nullptr;
        QMenu* menu = nullptr;      // Menu
        TabSheet* sheet = nullptr;  // Tab: its sheet
        int page = -1;              // Tab: its page index
        bool visited = false;       // read-only Entry: has the focus, not yet accepted
    };

    using Builder = void (Impl::*)(int);
    static const std::array<Builder, static_cast<std::size_t>(ControlKind::DropList) + 1> kBuilders;

    Window* self;
    WindowDef def;
    std::vector<FieldRef> fields;
    std::vector<Control> controls;  // controls[n - 1] is control n

    QWidget* top = nullptr;
    QWidget* client = nullptr;
    QMenuBar* menuBar = nullptr;
    QStatusBar* statusBar = nullptr;
    std::unique_ptr<Hub> hub;
    QTimer* timer = nullptr;
    std::optional<DialogUnits> units;
    int defaultButton = 0;  // the button Enter presses; 0: none

    std::deque<Event> queue;
    bool opened = false;
    bool scheduled = false;
    bool inHandler = false;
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

    Control& control(int n) { return controls[static_cast<std::size_t>(n - 1)]; }
    bool valid(int n) const { return n >= 1 && n <= static_cast<int>(controls.size()); }

    // ---- building ------------------------------------------------------------------

    void build() {
        hub = std::make_unique<Hub>();
        hub->filter = [this](QObject* o, QEvent* e) { return filter(o, e); };
        const bool mainWindow = def.menuWindow || def.statusBar || hasMenus();
        if (mainWindow) {
            auto* window = new QMainWindow;
            client = new QWidget(window);
            window->setCentralWidget(client);
            // Any menu control gets a menu bar to sit in, so builders need not check.
            menuBar = def.menuWindow || hasMenus() ? window->menuBar() : nullptr;
            statusBar = def.statusBar ? window->statusBar() : nullptr;
            top = window;
        } else {
            top = client = new QWidget;
        }
        top->setAttribute(Qt::WA_DeleteOnClose, false);
        top->setWindowTitle(qs(def.title));
        top->setFont(fontFor(def.font, QApplication::font()));
        units = DialogUnits::of(top->font());
        top->installEventFilter(hub.get());

        controls.assign(def.controls.size(), {});
        for (std::size_t i = 0; i < controls.size(); ++i) {
            Control& c = controls[i];
            c.def = &def.controls[i];
            c.field = i < fields.size() ? fields[i] : FieldRef{};
            if (!c.def->picture.empty()) c.picture = Picture::parse(c.def->picture);
            c.range = detail::controlRange(*c.def, c.picture, c.field);
            const auto kind = static_cast<std::size_t>(c.def->kind);
            if (kind < kBuilders.size()) (this->*kBuilders[kind])(static_cast<int>(i + 1));
        }
        std::vector<QWidget*> widgets;
        for (const Control& c : controls) widgets.push_back(c.widget);
        detail::nameFields(def.controls, widgets, *units);
        // A region lies over the texts inside it, so that the pointer over one of them is
        // over the region too; being invisible, it hides none of them.
        for (const Control& c : controls)
            if (c.def->kind == ControlKind::Region && c.widget) c.widget->raise();

        const QSize clientSize = units->toPixels(QSize(def.w, def.h));
        top->resize(clientSize.grownBy(chrome()));
        if (!def.resizable) top->setFixedSize(top->size());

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
        return {0, menuBar ? menuBar->sizeHint().height() : 0, 0,
                statusBar ? statusBar->sizeHint().height() : 0};
    }

    // The menu holding control n, or nullptr for the menu bar.
    QMenu* parentMenu(int n) {
        const int p = control(n).def->parent;
        return p > 0 && p < n ? control(p).menu : nullptr;
    }

    // The widget a control lies in: a tab's page, or the client area.
    Control* parentTab(int n) {
        const int p = control(n).def->parent;
        if (p <= 0 || p >= n || control(p).def->kind != ControlKind::Tab || !control(p).sheet)
            return nullptr;
        return &control(p);
    }

    void buildMenu(int n) {
        Control& c = control(n);
        QMenu* parent = parentMenu(n);
        c.menu = parent ? parent->addMenu(qs(c.def->text)) : menuBar->addMenu(qs(c.def->text));
        c.menu->setToolTipsVisible(true);
        c.widget = c.menu;
        c.action = c.menu->menuAction();
        c.action->setToolTip(qs(c.def->tip));
    }

    void buildItem(int n) {
        Control& c = control(n);
        QMenu* parent = parentMenu(n);
        if (c.def->separatorBefore) {
            if (parent)
                parent->addSeparator();
            else
                menuBar->addSeparator();
        }
        c.action =
            parent ? parent->addAction(qs(c.def->text)) : menuBar->addAction(qs(c.def->text));
        c.action->setToolTip(qs(c.def->tip));
        QObject::connect(c.action, &QAction::triggered, hub.get(), [this, n] {
            enqueue({EventKind::Accepted, n});
        });
    }

    void buildSeparator(int n) {
        QMenu* parent = parentMenu(n);
        control(n).action = parent ? parent->addSeparator() : menuBar->addSeparator();
    }

    void buildLabel(int n) {
        auto* label = new QLabel(qs(control(n).def->text));
        label->setTextFormat(Qt::PlainText);  // texts stand as written, even with a '<'
        place(n, label);
    }

    void buildImage(int n) {
        const ControlDef& d = *control(n).def;
        auto* label = new QLabel;
        // A missing image leaves the label empty: the window still opens.
        const QPixmap pixmap(QStringLiteral(":/images/") + qs(d.text));
        if (!pixmap.isNull()) label->setPixmap(pixmap);
        label->setScaledContents(d.w > 0 && d.h > 0);
        place(n, label);
    }

    void buildSpin(int n) {
        Control& c = control(n);
        auto* spin = new PictureSpin(c.picture, c.range, c.def->step, nullptr);
        spin->setReadOnly(c.def->readOnly);
        place(n, spin);
        QObject::connect(spin, &PictureSpin::stepped, hub.get(), [this, n] { spinStepped(n); });
        QObject::connect(spin, &QAbstractSpinBox::editingFinished, hub.get(),
                         [this, n] { committed(n); });
    }

    void buildEntry(int n) {
        Control& c = control(n);
        auto* edit = new QLineEdit;
        edit->setReadOnly(c.def->readOnly);
        if (!c.def->readOnly && detail::isTextField(c.field)) detail::keepCursorInText(edit);
        place(n, edit);
        QObject::connect(edit, &QLineEdit::editingFinished, hub.get(), [this, n] { committed(n); });
    }

    void buildBox(int n) {
        auto* box = new QGroupBox(qs(control(n).def->text));
        place(n, box);
        box->lower();  // a frame around controls must not cover them
    }

    void buildRegion(int n) {
        auto* region = new QWidget;
        region->setMouseTracking(true);
        place(n, region);
        region->installEventFilter(hub.get());
    }

    void buildTabSheet(int n) {
        auto* sheet = new TabSheet(client, nullptr);
        place(n, sheet);
        sheet->lower();
        QObject::connect(sheet, &QTabWidget::currentChanged, hub.get(), [this, n] {
            enqueue({EventKind::TabChanging, n});
            enqueue({EventKind::NewSelection, n});
        });
    }

    void buildTab(int n) {
        Control& c = control(n);
        const int p = c.def->parent;
        if (p <= 0 || p >= n || control(p).def->kind != ControlKind::TabSheet) return;
        c.sheet = static_cast<TabSheet*>(control(p).widget);
        c.widget = new QWidget;
        c.widget->setProperty(kControlProperty, n);
        const QSignalBlocker quiet(c.sheet);  // the first page is no change of page
        c.page = c.sheet->addTab(c.widget, qs(c.def->text));
        c.sheet->setTabToolTip(c.page, qs(c.def->tip));
    }

    void buildButton(int n) {
        auto* button = new QPushButton(qs(control(n).def->text));
        if (control(n).def->isDefault) {
            button->setDefault(true);
            defaultButton = n;
        }
        place(n, button);
        button->installEventFilter(hub.get());
        QObject::connect(button, &QPushButton::clicked, hub.get(), [this, n] {
            enqueue({EventKind::Accepted, n});
        });
    }

    // A click stores the new state at once, as the arrows of a spin box do.
    void buildCheckBox(int n) {
        auto* box = new QCheckBox(qs(control(n).def->text));
        place(n, box);
        QObject::connect(box, &QCheckBox::clicked, hub.get(), [this, n] {
            update(n);
            enqueue({EventKind::Accepted, n});
        });
    }

    void buildDropList(int n) {
        auto* list = new QComboBox;
        const QString items = qs(control(n).def->text);
        if (!items.isEmpty()) {
            QStringList texts = items.split(u'|');
            if (items.endsWith(u'|')) texts.removeLast();
            list->addItems(texts);
        }
        list->setMaxVisibleItems(std::max(1, list->count()));  // every item shown when dropped
        list->setCurrentIndex(-1);
        place(n, list);
        QObject::connect(list, &QComboBox::activated, hub.get(), [this, n] { picked(n); });
    }

    // What every widget control shares: parent, font, colour, tip, position and size.
    void place(int n, QWidget* widget) {
        Control& c = control(n);
        const ControlDef& d = *c.def;
        Control* tab = parentTab(n);
        widget->setParent(tab ? tab->widget : client);
        widget->setProperty(kControlProperty, n);
        if (!d.font.family.empty() || d.font.points > 0 || d.font.bold || d.font.italic)
            widget->setFont(fontFor(d.font, top->font()));
        if (d.color != kDefaultColor) {
            QPalette palette = widget->palette();
            palette.setColor(QPalette::WindowText, QColor::fromRgb(d.color));
            palette.setColor(QPalette::Text, QColor::fromRgb(d.color));
            widget->setPalette(palette);
        }
        if (!d.tip.empty()) widget->setToolTip(qs(d.tip));
        c.widget = widget;

        const QSize natural = naturalSize(c);
        int width = d.w > 0 ? units->toPixelsX(d.w) : natural.width();
        // The substituted font's digits and the spin arrows can outgrow a width set for
        // the original font; a spin box never hides part of its own value.
        if (d.kind == ControlKind::Spin) width = std::max(width, natural.width());
        // A field of a long picture ends at the window's right edge and scrolls its text.
        if (d.kind == ControlKind::Entry && d.w == 0)
            width = std::min(width, std::max(1, units->toPixelsX(def.w - d.x - 4)));
        widget->resize(width, d.h > 0 ? units->toPixelsY(d.h) : natural.height());
        const QPoint pos = units->toPixels(QPoint(d.x, d.y));
        if (tab)
            tab->sheet->place(tab->page, widget, pos);
        else
            widget->move(pos);
    }

    // A line edit's own hint is a fixed 17 characters; a field is as wide as its picture.
    // So is a text showing a field, which is still empty when it is placed. Digits are
    // wider than an 'x' in many fonts, so a number, date or time counts them.
    QSize naturalSize(const Control& c) const {
        const QSize hint = c.widget->sizeHint().expandedTo(QSize(0, 0));
        const QFontMetrics metrics = c.widget->fontMetrics();
        const int x = metrics.horizontalAdvance(u'x');  // what the hint counts per character
        const int chars = c.picture ? c.picture->width() : 17;
        int shown = chars * x;
        if (c.picture && c.picture->kind() != Picture::Kind::Text)
            shown = std::max(shown, metrics.horizontalAdvance(QString(chars, u'0')));
        if (qobject_cast<QLabel*>(c.widget) && c.picture)
            return {std::max(hint.width(), shown), hint.height()};
        if (!qobject_cast<QLineEdit*>(c.widget)) return hint;
        return {hint.width() - 17 * x + shown, hint.height()};
    }

    // ---- fields ------------------------------------------------------------------

    void display(int n) {
        Control& c = control(n);
        if (!detail::isBound(c.field) || !c.widget) return;
        // A control already showing its field is left alone: most of a redisplay changes
        // nothing, and setting a text lays out and repaints even when it is the same.
        if (auto* spin = qobject_cast<PictureSpin*>(c.widget)) {
            const std::int64_t value = detail::fieldValue(c.field).value_or(0);
            if (value != spin->value() || spin->edited()) spin->setValue(value);
        } else if (auto* edit = qobject_cast<QLineEdit*>(c.widget)) {
            const QString text = detail::formatField(c.field, c.picture);
            if (text != edit->text()) {
                edit->setText(text);
                edit->setCursorPosition(0);
            } else {
                edit->setModified(false);  // as setText would have left it
            }
        } else if (auto* label = qobject_cast<QLabel*>(c.widget)) {
            // QLabel compares the text itself.
            label->setText(detail::formatField(c.field, c.picture));
        } else if (auto* box = qobject_cast<QCheckBox*>(c.widget)) {
            box->setChecked(detail::fieldValue(c.field).value_or(0) != 0);
        } else if (auto* list = qobject_cast<QComboBox*>(c.widget)) {
            list->setCurrentIndex(itemHeld(c, *list));
        }
    }

    // The item of a list whose pick would store what the field holds; -1 for none.
    static int itemHeld(const Control& c, const QComboBox& list) {
        const auto value = detail::fieldValue(c.field);
        const QString text = detail::formatField(c.field, c.picture).trimmed();
        for (int i = 0; i < list.count(); ++i) {
            const QString item = list.itemText(i);
            if (value ? detail::parseValue(c.picture, item) == value : item.trimmed() == text)
                return i;
        }
        return -1;
    }

    // Copies control n into its field; false when the field could not take it.
    bool update(int n) {
        Control& c = control(n);
        if (!detail::isBound(c.field) || !c.widget || c.def->readOnly) return true;
        if (auto* spin = qobject_cast<PictureSpin*>(c.widget)) {
            const auto typed = spin->typedValue();
            if (!typed || !detail::setFieldValue(c.field, *typed)) return false;
            spin->setValue(*typed);
            return true;
        }
        if (auto* edit = qobject_cast<QLineEdit*>(c.widget))
            return detail::storeText(c.field, c.picture, c.range, edit->text());
        if (auto* box = qobject_cast<QCheckBox*>(c.widget))
            return detail::setFieldValue(c.field, box->isChecked() ? 1 : 0);
        if (auto* list = qobject_cast<QComboBox*>(c.widget))
            return list->currentIndex() < 0 ||
                   detail::storeText(c.field, c.picture, c.range, list->currentText());
        return true;
    }

    // The user picked an item: it goes into the field, or is rejected.
    void picked(int n) {
        if (!update(n)) return enqueue({EventKind::Rejected, n});
        enqueue({EventKind::NewSelection, n});
    }

    void spinStepped(int n) {
        Control& c = control(n);
        auto* spin = static_cast<PictureSpin*>(c.widget);
        if (detail::isBound(c.field) && !detail::setFieldValue(c.field, spin->value()))
            enqueue({EventKind::Rejected, n});
        else
            enqueue({EventKind::NewSelection, n});
    }

    // Return pressed or focus left. Typed text goes into the field, or is rejected; a
    // field left as it was shown commits nothing; a result field is accepted (by Return:
    // Qt reports no focus loss of an unedited field, focusChanged() does that).
    void committed(int n) {
        Control& c = control(n);
        if (auto* spin = qobject_cast<PictureSpin*>(c.widget)) {
            if (!spin->edited()) return;
            const auto typed = spin->typedValue();
            if (!typed) return enqueue({EventKind::Rejected, n});
            if (*typed != spin->value()) {
                if (detail::isBound(c.field) && !detail::setFieldValue(c.field, *typed))
                    return enqueue({EventKind::Rejected, n});
                spin->setValue(*typed);
                enqueue({EventKind::NewSelection, n});
            } else {
                spin->setValue(*typed);  // shown as the picture writes it
            }
        } else if (c.def->readOnly) {
            c.visited = false;
        } else if (auto* edit = qobject_cast<QLineEdit*>(c.widget)) {
            const bool edited =
                edit->isModified() || (detail::isBound(c.field) &&
                                       edit->text() != detail::formatField(c.field, c.picture));
            if (!edited) return;
            edit->setModified(false);
            // A character the field cannot hold is refused; text longer than the field is
            // cut to it, and the field then shows what it kept.
            if (!detail::holdsEveryCharacter(c.field, edit->text()) || !update(n))
                return enqueue({EventKind::Rejected, n});
            display(n);
        }
        enqueue({EventKind::Accepted, n});
    }

    // ---- events ------------------------------------------------------------------

    bool filter(QObject* watched, QEvent* event) {
        if (watched == top) {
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
                    if (opened && top->isVisible() && top->size() != shownSize) {
                        shownSize = top->size();
                        enqueue({EventKind::Resized, 0}, true);
                    }
                    [[fallthrough]];
                case QEvent::Move:
                    if (opened && top->isVisible() && !(top->windowState() & kNotNormal) &&
                        !maximising)
                        normal = top->geometry();
                    break;
                case QEvent::KeyPress:
                    return enterPressesDefault(static_cast<QKeyEvent*>(event));
                default:
                    break;
            }
            return false;
        }
        // Only the platform reports a state to the window handle; the widget also reports
        // the program's own changes, and not a state it already has.
        if (watched == top->windowHandle() && event->type() == QEvent::WindowStateChange) {
            if (top->windowHandle()->windowStates() & Qt::WindowMaximized) maximising = false;
            return false;
        }
        if (auto* button = qobject_cast<QPushButton*>(watched))
            return pressedByEnter(button, event);
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
            const int n = watched->property(kControlProperty).toInt();
            if (valid(n)) enqueue({EventKind::RegionMouse, n}, true);
        }
        return false;
    }

    // Enter that no control took (a spin box or an entry reports its commit and passes the
    // key on: it stays theirs) presses the default button.
    bool enterPressesDefault(QKeyEvent* key) {
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (defaultButton == 0 || !opened) return false;
        const int from = controlOf(QApplication::focusWidget());
        if (from != 0) {
            const ControlKind kind = control(from).def->kind;
            if (kind == ControlKind::Spin || kind == ControlKind::Entry) return false;
        }
        auto* button = qobject_cast<QPushButton*>(control(defaultButton).widget);
        if (!button || !button->isEnabled()) return false;
        if (!key->isAutoRepeat()) button->click();  // a held key presses it once
        return true;
    }

    // The control whose widget is `w` or holds it; 0 for none of this window's.
    int controlOf(QWidget* w) {
        for (; w && w != top; w = w->parentWidget()) {
            const int n = w->property(kControlProperty).toInt();
            if (valid(n) && control(n).widget == w) return n;
        }
        return 0;
    }

    // A result field cannot be edited, so leaving it for another control of the window is
    // what accepts it (as Return does).
    void focusChanged(QWidget* old, QWidget* now) {
        const int left = controlOf(old);
        if (left && control(left).visited && now && now->window() == top) {
            control(left).visited = false;
            enqueue({EventKind::Accepted, left});
        }
        if (const int entered = controlOf(now)) {
            Control& c = control(entered);
            c.visited = c.def->kind == ControlKind::Entry && c.def->readOnly;
            enqueue({EventKind::Selected, entered});
        }
    }

    // An event from the widgets. `coalesce`: a repeat of the last queued event adds
    // nothing (mouse moves, timer ticks while the handler is busy). Before the window is
    // open its widgets only change under the program's hand, which is no event.
    void enqueue(Event event, bool coalesce = false) {
        if (!opened) return;
        if (coalesce && !queue.empty() && queue.back().kind == event.kind &&
            queue.back().control == event.control)
            return;
        post(event);
    }

    // An event posted by the program: queued even before the window opens.
    void post(Event event) {
        if (!top) return;
        queue.push_back(event);
        schedule();
    }

    void schedule() {
        if (scheduled || !opened || inHandler || queue.empty()) return;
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
        if (inHandler || !opened || queue.empty()) return;
        const Event event = queue.front();
        queue.pop_front();
        detail::makeCurrent(self);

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
        if (event.kind != EventKind::Accepted || !valid(event.control)) return;
        switch (control(event.control).def->action) {
            case StdAction::Close:
                enqueue({EventKind::CloseWindow, 0});
                break;
            case StdAction::PrintSetup: {
                // On the heap: closing the window while the dialog runs deletes it with its parent.
                const QPointer<QPrintDialog> dialog = new QPrintDialog(&currentPrinter(), top);
                dialog->exec();
                delete dialog.data();
                break;
            }
            case StdAction::None:
                break;
        }
    }

    // ---- life ------------------------------------------------------------------

    void open(bool modal) {
        if (opened) return;
        if (!top) build();
        for (int n = 1; n <= static_cast<int>(controls.size()); ++n) display(n);
        const QScreen* screen = top->screen() ? top->screen() : QGuiApplication::primaryScreen();
        if (screen)
            top->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, top->size(),
                                                 screen->availableGeometry()));
        Window* current = currentWindow();
        caller = current != self && detail::isOpenWindow(current) ? current : nullptr;
        normal = top->geometry();
        placed.reset();
        opened = true;
        detail::makeCurrent(self);
        if (def.maximized) top->setWindowState(top->windowState() | Qt::WindowMaximized);
        maximising = top->isMaximized();
        if (modal && caller) top->setWindowModality(Qt::ApplicationModal);
        top->show();
        if (QWindow* handle = top->windowHandle()) handle->installEventFilter(hub.get());
        shownSize = top->size();
        // Whatever the program posted before opening comes after the open-window event.
        queue.push_front({EventKind::OpenWindow, 0});
        schedule();
    }

    void close() {
        if (!top) return;
        const bool wasOpen = opened;
        opened = false;
        queue.clear();
        hub.reset();  // disconnects every signal and filter before the widgets go
        timer = nullptr;
        detail::forgetWindow(self);
        QWidget* widgets = top;
        top = client = nullptr;
        menuBar = nullptr;
        statusBar = nullptr;
        for (Control& c : controls) c = Control{c.def, c.field, c.picture, c.range};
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

    // A called window holds its caller's input until it closes.
    void makeModal() {
        if (!caller || top->windowModality() != Qt::NonModal) return;
        // Modality takes effect when a window is shown, so show it again.
        const bool visible = top->isVisible();
        if (visible) top->hide();
        top->setWindowModality(Qt::ApplicationModal);
        if (visible) {
            if (!(top->windowState() & kNotNormal)) top->setGeometry(normal);
            top->show();
        }
    }
};

const std::array<Window::Impl::Builder, static_cast<std::size_t>(ControlKind::DropList) + 1>
    Window::Impl::kBuilders = {
        &Impl::buildMenu,       // Menu
        &Impl::buildItem,       // Item
        &Impl::buildSeparator,  // Separator
        &Impl::buildLabel,      // Text
        &Impl::buildLabel,      // Prompt
        &Impl::buildImage,      // Image
        &Impl::buildSpin,       // Spin
        &Impl::buildEntry,      // Entry
        &Impl::buildBox,        // Box
        &Impl::buildRegion,     // Region
        &Impl::buildTabSheet,   // TabSheet
        &Impl::buildTab,        // Tab
        &Impl::buildButton,     // Button
        &Impl::buildCheckBox,   // CheckBox
        &Impl::buildDropList,   // DropList
};

Window::Window(const WindowDef& def, std::vector<FieldRef> fields)
    : impl_(std::make_unique<Impl>(this, def, std::move(fields))) {
    detail::recordKeys();
    impl_->build();
}

Window::~Window() {
    impl_->closedHandler = nullptr;
    impl_->close();
}

void Window::open() {
    impl_->open(false);
}
void Window::openModal() {
    impl_->open(true);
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
    QWidget* w = impl_->control(control).widget;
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
    if (!impl_->valid(control)) return std::nullopt;
    return detail::fieldValue(impl_->controls[static_cast<std::size_t>(control - 1)].field);
}

Geometry Window::geometry() const {
    if (!impl_->top) return {};
    const QRect outer = impl_->opened ? impl_->normal : impl_->top->geometry();
    const QRect client = impl_->units->fromPixels(outer.marginsRemoved(impl_->chrome()));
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
    QWidget* top = impl_->top;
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
    const DialogUnits& u = *impl_->units;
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
    return impl_->top && impl_->top->isMaximized();
}

void Window::setMaximized(bool on) {
    // Turning maximised off leaves a minimised window minimised: saving a placement relies
    // on seeing that afterwards.
    if (QWidget* top = impl_->top) {
        const Qt::WindowStates state = top->windowState();
        top->setWindowState(on ? (state & ~Qt::WindowMinimized) | Qt::WindowMaximized
                               : state & ~Qt::WindowMaximized);
        impl_->maximising = on && (impl_->maximising || !(state & Qt::WindowMaximized));
    }
}

bool Window::minimized() const {
    return impl_->top && impl_->top->isMinimized();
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
    if (impl_->top) impl_->top->setWindowTitle(qs(title));
}

void Window::setButtonText(int control, std::string_view text) {
    if (!impl_->valid(control)) return;
    Impl::Control& c = impl_->control(control);
    if (auto* button = qobject_cast<QAbstractButton*>(c.widget))
        button->setText(qs(text));
    else if (c.action)
        c.action->setText(qs(text));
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
    if (control == 0) return impl_->top;
    return impl_->valid(control) ? impl_->control(control).widget : nullptr;
}

QAction* Window::action(int control) const {
    return impl_->valid(control) ? impl_->control(control).action : nullptr;
}

DialogUnits Window::dialogUnits() const {
    return *impl_->units;
}

}  // namespace rt
