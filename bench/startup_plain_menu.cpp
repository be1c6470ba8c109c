// The fair floor of the start-up benchmark: the main menu's content built straight with Qt
// widgets, no runtime. It takes the menu's definition table for its data (menus, the texts
// with their fonts and colours, the three images, the status bar, the window font and size,
// positions through dialog units), sets the same window icon, gives the focus to the same
// heading, and reports its first paint through the same probe as vedivir.

#include <vector>

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>

#include "runtime/definition.h"
#include "runtime/dialog_units.h"
#include "runtime/first_paint.h"
#include "windows/main_menu.h"

namespace {

// The control the main menu focuses on opening (VEDIVIR/windows/main_menu.cpp). A label with the
// focus builds a text control, which Qt first lays out in the default font: one font more.
constexpr int kHeading = rt::controlNumber(vedivir::defs::kMainMenu, "Heading");

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vedivir.png")));  // as vedivir does
    rt::FirstPaintProbe firstPaint;
    app.installEventFilter(&firstPaint);

    const rt::WindowDef& def = vedivir::defs::kMainMenu;
    QMainWindow window;
    window.setWindowTitle(qs(def.title));
    window.setFont(rt::fontFor(def.font, QApplication::font()));
    const rt::DialogUnits units = rt::DialogUnits::of(window.font());
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);

    // By control number.
    std::vector<QMenu*> menus(def.controls.size() + 1, nullptr);
    std::vector<QLabel*> labels(def.controls.size() + 1, nullptr);
    for (std::size_t i = 0; i < def.controls.size(); ++i) {
        const rt::ControlDef& c = def.controls[i];
        QMenu* parent = c.parent > 0 ? menus[static_cast<std::size_t>(c.parent)] : nullptr;
        switch (c.kind) {
            case rt::ControlKind::Menu:
                menus[i + 1] =
                    parent ? parent->addMenu(qs(c.text)) : window.menuBar()->addMenu(qs(c.text));
                break;
            case rt::ControlKind::Item:
                if (parent)
                    parent->addAction(qs(c.text));
                else
                    window.menuBar()->addAction(qs(c.text));
                break;
            case rt::ControlKind::Separator:
                if (parent) parent->addSeparator();
                break;
            case rt::ControlKind::Text:
            case rt::ControlKind::Prompt:
            case rt::ControlKind::Image: {
                auto* label = new QLabel(client);
                labels[i + 1] = label;
                if (c.kind == rt::ControlKind::Image) {
                    label->setPixmap(QPixmap(QStringLiteral(":/images/") + qs(c.text)));
                    label->setScaledContents(c.w > 0 && c.h > 0);
                } else {
                    label->setTextFormat(Qt::PlainText);
                    label->setText(qs(c.text));
                    label->setFont(rt::fontFor(c.font, window.font()));
                    if (c.color != rt::kDefaultColor) {
                        QPalette palette = label->palette();
                        palette.setColor(QPalette::WindowText, QColor::fromRgb(c.color));
                        label->setPalette(palette);
                    }
                }
                const QSize natural = label->sizeHint();
                label->resize(c.w > 0 ? units.toPixelsX(c.w) : natural.width(),
                              c.h > 0 ? units.toPixelsY(c.h) : natural.height());
                label->move(units.toPixels(QPoint(c.x, c.y)));
                break;
            }
            default:
                break;
        }
    }
    if (def.statusBar) {
        auto* section = new QLabel(window.statusBar());
        section->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        section->setMinimumHeight(section->fontMetrics().height());
        window.statusBar()->addWidget(section, 1);
    }
    const QSize clientSize = units.toPixels(QSize(def.w, def.h));
    window.resize(clientSize.width(), clientSize.height() + window.menuBar()->sizeHint().height() +
                                          window.statusBar()->sizeHint().height());
    window.show();
    if (labels[kHeading]) labels[kHeading]->setFocus(Qt::OtherFocusReason);
    return app.exec();
}
