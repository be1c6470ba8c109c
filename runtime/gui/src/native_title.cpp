#include "native_title.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "runtime/window.h"
#include "services.h"

namespace rt::detail {
namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    xcb_atom_t found = XCB_ATOM_NONE;
    if (reply) found = reply->atom;
    std::free(reply);
    return found;
}

// The X server's connection; null on another platform. The interface is there in every
// build of Qt with X11, whatever the platform running.
xcb_connection_t* x11Connection() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

}  // namespace

void showEmptyTitle(QWidget& top) {
    xcb_connection_t* connection = x11Connection();
    if (!connection) return;
    const auto window = static_cast<xcb_window_t>(top.winId());
    const xcb_atom_t name = atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    if (name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE) return;
    // Written after Qt's own title in the same connection, so the empty one is the last.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, name, utf8, 8, 0, nullptr);
    xcb_flush(connection);
}

void standOver(QWidget& top, QWidget& owner) {
    xcb_connection_t* connection = x11Connection();
    if (!connection) return;
    const auto window = static_cast<xcb_window_t>(top.winId());
    const auto over = static_cast<xcb_window_t>(owner.winId());
    // Qt's showing of a window clears the property, so this comes after it.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &over);
    xcb_flush(connection);
}

namespace {

// WM_DELETE_WINDOW for a window that a modal one blocks: Qt drops it, and the user's close
// would be lost. The window system's close then closes the windows it called first.
class BlockedCloses final : public QAbstractNativeEventFilter {
  public:
    explicit BlockedCloses(xcb_connection_t* connection)
        : protocols_(atom(connection, "WM_PROTOCOLS")),
          deleteWindow_(atom(connection, "WM_DELETE_WINDOW")) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->type != protocols_ || client->data.data32[0] != deleteWindow_) return false;
        for (Window* w : openWindowList()) {
            QWidget* top = w->widget();
            if (!top || !top->windowHandle() || top->winId() != client->window) continue;
            QWindow* modal = QGuiApplication::modalWindow();
            if (!modal || modal == top->windowHandle()) return false;  // Qt delivers it
            w->closeWithCalled();
            return true;
        }
        return false;
    }

  private:
    xcb_atom_t protocols_;
    xcb_atom_t deleteWindow_;
};

}  // namespace

void takeBlockedCloses() {
    static bool installed = false;
    if (installed || !qApp) return;
    xcb_connection_t* connection = x11Connection();
    if (!connection) return;
    installed = true;
    // It lives as long as the program: the application reads every X event through it.
    static BlockedCloses filter(connection);
    qApp->installNativeEventFilter(&filter);
}

}  // namespace rt::detail
