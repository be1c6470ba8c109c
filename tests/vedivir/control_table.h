#pragma once
// A window's controls checked against a table written out here, by control number: the
// definition's kind, parent, text and picture, and what the opened window shows (the
// widget's text or caption and its place in dialog units). Also: no two controls that
// stand side by side on one page overlap; and what an entry field shows.

#include <span>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "runtime/definition.h"
#include "runtime/dialog_units.h"
#include "runtime/window.h"

namespace table {

struct Row {
    int n;
    rt::ControlKind kind;
    int x, y;
    const char* text;     // caption, label or bitmap; nullptr for none
    const char* picture;  // Entry; nullptr for none
    int parent = 0;
    int w = 0, h = 0;  // dialog units, where the table fixes a size
};

/// The entry field that is `control`.
inline QLineEdit* edit(const rt::Window& w, int control) {
    auto* e = qobject_cast<QLineEdit*>(w.widget(control));
    if (!e) qFatal("control %d is no entry", control);
    return e;
}

/// What an entry field shows.
inline QString shown(const rt::Window& w, int control) {
    return edit(w, control)->text();
}

inline QString latin1(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

/// Where the control stands in the window's client area, in dialog units.
inline QPoint placeOf(const rt::Window& w, int control) {
    QWidget* widget = w.widget(control);
    return w.dialogUnits().fromPixels(widget->mapTo(w.widget(), QPoint(0, 0)));
}

inline void check(const rt::Window& w, std::span<const Row> rows) {
    const rt::WindowDef& def = w.definition();
    for (const Row& row : rows) {
        const QByteArray where = QByteArray::number(row.n);
        QVERIFY2(row.n >= 1 && row.n <= static_cast<int>(def.controls.size()), where);
        const rt::ControlDef& c = def.controls[static_cast<std::size_t>(row.n - 1)];
        QVERIFY2(c.kind == row.kind, where);
        QVERIFY2(c.parent == row.parent, where);
        QCOMPARE(latin1(c.picture), QString::fromLatin1(row.picture ? row.picture : ""));
        if (row.kind == rt::ControlKind::Tab || row.kind == rt::ControlKind::TabSheet) continue;
        QWidget* widget = w.widget(row.n);
        QVERIFY2(widget, where);
        QCOMPARE(placeOf(w, row.n), QPoint(row.x, row.y));
        if (row.w > 0) QCOMPARE(w.dialogUnits().fromPixels(widget->size()).width(), row.w);
        if (row.h > 0) QCOMPARE(w.dialogUnits().fromPixels(widget->size()).height(), row.h);
        if (row.kind == rt::ControlKind::Image) {
            QCOMPARE(latin1(c.text), QString::fromLatin1(row.text));
            auto* label = qobject_cast<QLabel*>(widget);
            QVERIFY2(label && !label->pixmap().isNull(), where);
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            QCOMPARE(label->text(), QString::fromLatin1(row.text));
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            QCOMPARE(button->text(), QString::fromLatin1(row.text));
        } else {
            QVERIFY2(qobject_cast<QLineEdit*>(widget), where);
        }
    }
}

/// No two visible controls among `controls` overlap, nor leave the client area.
inline void nothingOverlaps(const rt::Window& w, std::initializer_list<int> controls) {
    QList<QPair<int, QRect>> shown;
    for (const int n : controls) {
        QWidget* widget = w.widget(n);
        QVERIFY(widget);
        const QRect r(widget->mapTo(w.widget(), QPoint(0, 0)), widget->size());
        QVERIFY2(w.widget()->rect().contains(r),
                 qPrintable(QStringLiteral("control %1 leaves the window").arg(n)));
        shown.append({n, r});
    }
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            QVERIFY2(!shown[i].second.intersects(shown[j].second),
                     qPrintable(QStringLiteral("controls %1 and %2 overlap")
                                    .arg(shown[i].first)
                                    .arg(shown[j].first)));
}

}  // namespace table
