#include "native_title.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include <QGuiApplication>
#include <QWidget>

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

}  // namespace rt::detail
