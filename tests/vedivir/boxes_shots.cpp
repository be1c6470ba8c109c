// Opens each of the toolbox's boxes in turn, saves a picture of it and closes it:
// <prefix>msgfunc_untitled_5.png, <prefix>msgfunc_blank_0.png, <prefix>warning_empty.png,
// <prefix>warning_full.png and <prefix>about.png (default prefix /tmp/box_). For looking at
// the layout by eye; run under an X server (or offscreen) by hand.

#include <QApplication>
#include <QPushButton>
#include <QString>

#include "vok16w_gui/about.h"
#include "vok16w_gui/boxes.h"
#include "window_support.h"

namespace {

int failures = 0;

// Saves the box named `name` once it shows, then closes it.
std::shared_ptr<support::Watch> shoot(const char* name, const QString& file) {
    return support::whenOpen(name, [file](rt::Window& w) {
        QApplication::processEvents();
        if (!w.widget()->grab().save(file)) ++failures;
        w.widget()->close();
    });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString prefix = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/box_");
    const std::string sixty(60, 'W');
    {
        const auto watch = shoot("VOK_MSGFUNC$SCREEN", prefix + "msgfunc_untitled_5.png");
        (void)VOK_MsgFunc("Title omitted, YesNo 5", sixty, "Third line below", 5, 0);
    }
    {
        const auto watch = shoot("VOK_MSGFUNC$SCREEN", prefix + "msgfunc_blank_0.png");
        (void)VOK_MsgFunc("", "Blank title, YesNo 0", "", "", 0, 0);
    }
    {
        const auto watch = shoot("VOK_WARNING$SCREEN", prefix + "warning_empty.png");
        VOK_Warning(0);
    }
    {
        const auto watch = shoot("VOK_WARNING$SCREEN", prefix + "warning_full.png");
        VOK_Warning(sixty, "Second line", "Third line", 0);
    }
    {
        const auto watch = shoot("VOK_ABOUT$SCREEN", prefix + "about.png");
        VOK_About();
    }
    return failures == 0 ? 0 : 1;
}
