/*
 * Remembers each control's client position and turns it into a page offset whenever the layout
 * changes.
 */
#include "tab_sheet.h"

namespace rt::detail {

TabSheet::TabSheet(QWidget* client, QWidget* parent) : QTabWidget(parent), client_(client) {}

// The page must already exist inside the client; if it starts at (10, 30), `clientPos` (50, 80)
// becomes (40, 50).
void TabSheet::place(int page, QWidget* control, QPoint clientPos) {
    placed_.push_back({page, control, clientPos});
    control->move(clientPos - widget(page)->mapTo(client_, QPoint(0, 0)));
}

// Uses stored indices and raw pointers, so placed controls must outlive these calls and pages keep
// their order.
void TabSheet::relayout() {
    for (const Placed& p : placed_)
        p.control->move(p.clientPos - widget(p.page)->mapTo(client_, QPoint(0, 0)));
}

void TabSheet::resizeEvent(QResizeEvent* event) {
    QTabWidget::resizeEvent(event);  // lays out the tab bar and the page stack
    relayout();
}

void TabSheet::showEvent(QShowEvent* event) {
    QTabWidget::showEvent(event);
    relayout();
}

}  // namespace rt::detail
