#pragma once
// What the tests of the routine windows share: a control's definition and picture, what it
// must show for a value through that picture, and what it shows.

#include <cstdint>
#include <string>
#include <string_view>

#include <QAbstractSpinBox>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "runtime/definition.h"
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

}  // namespace support
