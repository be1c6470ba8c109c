// Opens the date routines window alone, shows each page of its tab sheet and saves a
// picture of the window per page: <prefix>1.png ... <prefix>5.png (default /tmp/date_page).
// For looking at the layout by eye; run under an X server (or offscreen) by hand.

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTabWidget>
#include <QWidget>

#include "runtime/ini_file.h"
#include "runtime/window.h"
#include "windows.h"

namespace {

void settle(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString prefix =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/date_page");
    rt::setApplicationFolder("vedivir");

    vedivir::StandardWindow::start(vedivir::makeDateRoutines());
    rt::Window* window = rt::currentWindow();
    if (!window) return 1;
    settle(300);

    auto* sheet = qobject_cast<QTabWidget*>(window->widget(7));
    if (!sheet) return 1;
    int failures = 0;
    for (int page = 0; page < sheet->count(); ++page) {
        sheet->setCurrentIndex(page);
        settle(200);
        const QString file = prefix + QString::number(page + 1) + QStringLiteral(".png");
        if (!window->widget()->grab().save(file)) ++failures;
    }
    window->widget()->close();
    settle(100);
    return failures == 0 ? 0 : 1;
}
