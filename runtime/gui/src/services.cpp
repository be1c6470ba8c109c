#include "services.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPrinter>
#include <QWidget>

#include "runtime/window.h"

namespace rt {
namespace {

// Open windows, least recently current first. Only the GUI thread touches it.
std::vector<Window*>& openWindows() {
    static std::vector<Window*> windows;
    return windows;
}

int beeps = 0;
int lastSound = 0;
int keyCode = 0;

class KeyRecorder : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            keyCode = static_cast<QKeyEvent*>(event)->key();
        else if (event->type() == QEvent::MouseButtonPress &&
                 static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            keyCode = kRightMouse;
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

namespace detail {

void makeCurrent(Window* window) {
    auto& windows = openWindows();
    std::erase(windows, window);
    windows.push_back(window);
}

void forgetWindow(Window* window) {
    std::erase(openWindows(), window);
}

bool isOpenWindow(const Window* window) {
    const auto& windows = openWindows();
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

std::vector<Window*> openWindowList() {
    return openWindows();
}

void recordKeys() {
    static QPointer<KeyRecorder> recorder;
    if (recorder || !qApp) return;
    recorder = new KeyRecorder(qApp);
    qApp->installEventFilter(recorder);
}

}  // namespace detail

Window* currentWindow() noexcept {
    const auto& windows = openWindows();
    return windows.empty() ? nullptr : windows.back();
}

void closeOpenWindows() {
    // Each as the window system's close command would: its handler sees the close-window
    // event and runs its return step, then its closed handler runs from the event loop. A
    // window that stays open (its handler ignores the event) is asked once more a round;
    // the rounds are bounded so that it cannot hold the program's end for ever.
    for (int round = 0; round < 100 && !openWindows().empty(); ++round) {
        for (Window* w : std::vector<Window*>(openWindows()))
            if (detail::isOpenWindow(w) && w->widget()) w->widget()->close();
        for (int turn = 0; turn < 50 && !openWindows().empty(); ++turn)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // The closed handlers of the last windows to close, and what they delete later.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void beep(int sound) {
    // Sound code 64 has no distinct system sound here; both are the system beep.
    QApplication::beep();
    ++beeps;
    lastSound = sound;
}

int beepCount() noexcept {
    return beeps;
}

int lastBeepSound() noexcept {
    return lastSound;
}

int lastKeyCode() noexcept {
    return keyCode;
}
void resetKeyCode() noexcept {
    keyCode = 0;
}

QPrinter& currentPrinter() {
    // Never destroyed: at exit it would be torn down after the print system it belongs to.
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

}  // namespace rt
