// Opens one demonstration window alone, shows each page of its tab sheet and saves a picture
// of the window per page: <prefix>1.png, <prefix>2.png, ... For looking at the layout by eye;
// run under an X server (or offscreen) by hand:
//   window_shots DateRoutines|TimeRoutines [prefix]   (default prefix /tmp/<window>_page)

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTabWidget>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <memory>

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
    const char* name = argc > 1 ? argv[1] : "";
    std::unique_ptr<vedivir::StandardWindow> procedure;
    if (std::strcmp(name, "DateRoutines") == 0) procedure = vedivir::makeDateRoutines();
    if (std::strcmp(name, "TimeRoutines") == 0) procedure = vedivir::makeTimeRoutines();
    if (!procedure) {
        std::fprintf(stderr, "usage: %s DateRoutines|TimeRoutines [prefix]\n", argv[0]);
        return 2;
    }
    const QString prefix = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                    : QStringLiteral("/tmp/%1_page").arg(QString::fromLatin1(name));
    rt::setApplicationFolder("vedivir");

    vedivir::StandardWindow::start(std::move(procedure));
    rt::Window* window = rt::currentWindow();
    if (!window) return 1;
    settle(300);

    QTabWidget* sheet = nullptr;
    for (int n = 1; n <= static_cast<int>(window->definition().controls.size()) && !sheet; ++n)
        sheet = qobject_cast<QTabWidget*>(window->widget(n));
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
