#pragma once
// What a menu holds as its definition says, for the tests that check the built menus
// against the table: each menu's rows in definition order, an item with `before` moved above
// that control, and 0 for a separator that an item asks for above it.

#include <QList>
#include <QMap>

#include "runtime/definition.h"

namespace table {

/// Control numbers of each menu's rows, by the menu's control number (0: the menu bar).
inline QMap<int, QList<int>> menuOrder(const rt::WindowDef& def) {
    QMap<int, QList<int>> menus;
    for (qsizetype i = 0; i < qsizetype(def.controls.size()); ++i) {
        const rt::ControlDef& c = def.controls[std::size_t(i)];
        if (c.kind != rt::ControlKind::Menu && c.kind != rt::ControlKind::Item &&
            c.kind != rt::ControlKind::Separator)
            continue;
        QList<int>& rows = menus[c.parent];
        QList<int> added;
        if (c.separatorBefore) added << 0;
        added << int(i + 1);
        const qsizetype at = c.before > 0 ? rows.indexOf(c.before) : -1;
        for (qsizetype k = 0; k < added.size(); ++k)
            rows.insert(at < 0 ? rows.size() : at + k, added[k]);
    }
    return menus;
}

}  // namespace table
