#pragma once
// What the window tests share: a private INI folder, a way to let queued events run, the
// windows a test opened, and the INI file read back as text and as key order.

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

/// The windows of one test, opened with open() and closed again by closeAll(), to be run
/// from the test's cleanup().
class OpenedWindows {
  public:
    /// Checks the settings folder the test's preset gives and names the program's own.
    static bool settingsReady() {
        if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME")) return false;
        rt::setApplicationFolder("vedivir");
        return true;
    }
    /// Starts the window `make` makes and waits for its events; it must be `definition`.
    rt::Window& open(std::unique_ptr<vedivir::StandardWindow> (*make)(),
                     std::string_view definition) {
        vedivir::StandardWindow::start(make());
        rt::Window* w = rt::currentWindow();
        if (!w || w->definition().name != definition)
            qFatal("the %.*s window did not open", static_cast<int>(definition.size()),
                   definition.data());
        opened_.emplace_back(w->widget());
        drain();
        return *w;
    }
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
