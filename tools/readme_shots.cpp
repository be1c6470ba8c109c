// Opens every window of the program's list in turn and saves a picture of each:
// <folder>/<section>.png, and with --pages one per page of its tab sheets,
// <folder>/<section>-<page>.png. Under an X server with a window manager the picture is
// taken from the screen, frame included; elsewhere the window draws itself.
// Usage: readme_shots FOLDER [--pages]   (tools/screenshots.sh runs it on a fixed date)

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QWidget>
#include <cstdio>
#include <cstring>

#include "program_windows.h"
#include "runtime/ini_file.h"
#include "runtime/window.h"

namespace {

void settle(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

QPixmap picture(QWidget* top) {
    QScreen* screen = top->screen();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !screen) return top->grab();
    const QRect frame = top->frameGeometry();
    return screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: readme_shots FOLDER [--pages]\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const bool pages = argc > 2 && std::strcmp(argv[2], "--pages") == 0;
    if (!QDir().mkpath(folder.path())) return 1;
    rt::setApplicationFolder("vedivir");
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        std::fprintf(stderr, "scale %.2f, %.0f dpi\n", screen->devicePixelRatio(),
                     screen->logicalDotsPerInch());

    int failures = 0;
    for (const vedivir::ProgramWindow& pw : vedivir::programWindows()) {
        vedivir::StandardWindow::start(pw.make());
        rt::Window* w = rt::currentWindow();
        if (!w || w->definition().name != pw.definition->name) {
            ++failures;
            continue;
        }
        QWidget* top = w->widget();
        top->raise();
        top->activateWindow();
        settle(700);
        const QString name =
            QString::fromUtf8(pw.section.data(), static_cast<qsizetype>(pw.section.size()));
        auto save = [&](const QString& file) {
            if (!picture(top).save(folder.filePath(file))) ++failures;
            std::printf("%s\n", qPrintable(folder.filePath(file)));
        };
        save(name + QStringLiteral(".png"));
        if (pages)
            for (auto* sheet : top->findChildren<QTabWidget*>())
                for (int page = 1; page < sheet->count(); ++page) {
                    sheet->setCurrentIndex(page);
                    settle(300);
                    save(name + QStringLiteral("-%1.png").arg(page + 1));
                }
        top->close();
        settle(300);
    }
    return failures == 0 ? 0 : 1;
}
