#pragma once
// A tab sheet whose pages hold controls placed in window coordinates. Where a page starts
// inside the sheet depends on the style's tab bar, known only once the sheet is laid out,
// so the sheet places its pages' controls whenever it is laid out again.

#include <vector>

#include <QPoint>
#include <QTabWidget>

namespace rt::detail {

class TabSheet : public QTabWidget {
    Q_OBJECT
  public:
    /// `client`: the widget whose coordinates the definitions use.
    TabSheet(QWidget* client, QWidget* parent);

    /// Adds `control` to page `page`, with its top left corner at `clientPos` in the
    /// client's coordinates.
    void place(int page, QWidget* control, QPoint clientPos);
    /// Re-places every page's controls; done by resize and show events too.
    void relayout();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    struct Placed {
        int page;
        QWidget* control;
        QPoint clientPos;
    };
    QWidget* client_;
    std::vector<Placed> placed_;
};

}  // namespace rt::detail
