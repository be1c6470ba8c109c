#pragma once
// What the frame, placement and main menu tests share: a private INI folder, a way to let
// queued events run, the INI file read back as text and as key order, and the windows a
// test opens, closed after each test.

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include "runtime/ini_file.h"
#include "runtime/window.h"
#include "standard_window.h"

namespace support {

/// Points XDG_CONFIG_HOME at a fresh folder for the whole test program.
class ConfigHome {
  public:
    ConfigHome() {
        qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit());
        rt::setApplicationFolder("vedivir");
    }
    bool valid() const { return dir_.isValid(); }

  private:
    QTemporaryDir dir_;
};

inline QString iniFile() {
    return QString::fromStdString(rt::iniPath("VEDIVIR.INI").string());
}

inline void removeIni() {
    QFile::remove(iniFile());
}

inline void writeIni(const QString& text) {
    QDir().mkpath(QFileInfo(iniFile()).path());
    QFile file(iniFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write the INI file");
    file.write(text.toUtf8());
}

inline QString iniText() {
    QFile file(iniFile());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

/// The key names of `section`, in file order.
inline QStringList keysOf(const QString& section) {
    QStringList keys;
    bool inside = false;
    for (const QString& raw : iniText().split(QRegularExpression(QStringLiteral("\r?\n")))) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            inside = line.compare(u'[' + section + u']', Qt::CaseInsensitive) == 0;
        } else if (inside && line.contains(u'=') && !line.startsWith(u';')) {
            keys << line.section(u'=', 0, 0).trimmed();
        }
    }
    return keys;
}

inline int iniNumber(const char* section, const char* key) {
    return std::atoi(rt::iniRead("VEDIVIR.INI", section, key).c_str());
}

/// Lets the windows' queued events and deferred deletions run.
inline void drain() {
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
}

/// The windows a test has started, each checked to be the one it asked for.
class OpenedWindows {
  public:
    /// Starts the window and returns it once it has handled its opening.
    rt::Window& open(std::unique_ptr<vedivir::StandardWindow> window, std::string_view name) {
        vedivir::StandardWindow::start(std::move(window));
        rt::Window* w = rt::currentWindow();
        if (!w || w->definition().name != name)
            qFatal("the window %.*s did not open", static_cast<int>(name.size()), name.data());
        opened_.emplace_back(w->widget());
        drain();
        return *w;
    }
    /// Closes those still open and lets their closing run.
    void closeAll() {
        for (const QPointer<QWidget>& top : opened_)
            if (top && top->isVisible()) top->close();
        drain();
        opened_.clear();
    }

  private:
    std::vector<QPointer<QWidget>> opened_;
};

}  // namespace support
