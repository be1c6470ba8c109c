#pragma once
// What the tests of the routine windows share: a control's definition and picture, what it
// must show for a value through that picture, what it shows, and spinning it or showing its
// page.

#include <cstdint>
#include <string>
#include <string_view>

#include <QAbstractSpinBox>
#include <QString>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

#include "frame_support.h"

#include "runtime/clock.h"
#include "runtime/definition.h"
#include "runtime/ini_file.h"
#include "runtime/picture.h"
#include "runtime/window.h"

namespace support {

inline const rt::ControlDef& def(const rt::WindowDef& window, int control) {
    return window.controls[static_cast<std::size_t>(control - 1)];
}

inline rt::Picture pictureOf(const rt::WindowDef& window, int control) {
    const auto picture = rt::Picture::parse(def(window, control).picture);
    if (!picture) qFatal("control %d has no picture", control);
    return *picture;
}

/// What a control must show for a value, through its picture.
inline QString asShown(const rt::WindowDef& window, int control, std::int64_t value) {
    const rt::Picture p = pictureOf(window, control);
    std::string text;
    switch (p.kind()) {
        case rt::Picture::Kind::Date:
            text = p.formatDate(static_cast<std::int32_t>(value));
            break;
        case rt::Picture::Kind::Time:
            text = p.formatTime(static_cast<std::int32_t>(value));
            break;
        default:
            text = p.formatNumber(value);
    }
    return QString::fromLatin1(text.c_str());
}
inline QString asShown(const rt::WindowDef& window, int control, std::string_view text) {
    return QString::fromLatin1(pictureOf(window, control).formatText(text).c_str());
}

inline QString shown(const rt::Window& w, int control) {
    return w.widget(control)->property("text").toString();
}

inline QAbstractSpinBox* spin(const rt::Window& w, int control) {
    auto* box = qobject_cast<QAbstractSpinBox*>(w.widget(control));
    if (!box) qFatal("control %d is no spin box", control);
    return box;
}

/// Steps a spin box as its arrows do, then lets the window's events run.
inline void spinBy(const rt::Window& w, int control, int steps) {
    spin(w, control)->stepBy(steps);
    drain();
}

/// The index of the tab page a control lies on; -1 for one above the sheet.
inline int pageOf(const rt::WindowDef& window, int control) {
    const int tab = def(window, control).parent;
    if (tab == 0) return -1;
    int index = 0;
    for (int n = 1; n < tab; ++n)
        if (def(window, n).kind == rt::ControlKind::Tab) ++index;
    return index;
}

/// Brings the page of a control to the front, as a click on its tab does.
inline void showPageOf(const rt::Window& w, int control) {
    const int page = pageOf(w.definition(), control);
    if (page < 0) return;
    const int sheet = def(w.definition(), def(w.definition(), control).parent).parent;
    auto* tabs = qobject_cast<QTabWidget*>(w.widget(sheet));
    if (!tabs) qFatal("control %d is no tab sheet", sheet);
    tabs->setCurrentIndex(page);
    drain();
}

}  // namespace support
