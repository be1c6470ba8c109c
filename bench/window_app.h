#pragma once
// What the programs that time the program's windows set up alike: the offscreen platform
// unless one is chosen, a private settings folder (the windows save their placement on
// closing, which must not touch the user's) and the application.

#include <QApplication>
#include <QTemporaryDir>

#include "runtime/ini_file.h"

namespace bench {

class WindowApp {
  public:
    WindowApp(int& argc, char** argv) : app_(argc, argv) { rt::setApplicationFolder("vedivir"); }
    /// False when the settings folder could not be made; the program should end.
    bool ready() const { return config_.isValid(); }

  private:
    struct Platform {
        Platform() {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    };
    struct Settings : QTemporaryDir {
        Settings() {
            if (isValid()) qputenv("XDG_CONFIG_HOME", path().toLocal8Bit());
        }
    };
    // In this order: the platform and the folder are chosen before the application starts.
    Platform platform_;
    Settings config_;
    QApplication app_;
};

}  // namespace bench
