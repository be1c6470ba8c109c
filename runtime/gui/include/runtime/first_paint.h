#pragma once
// Start-up probe for the benchmarks: installed on the application, it prints
// "first-paint <monotonic ns> <title of the painted window>" once the first widget has
// painted and ends the process at once. The program and the benchmark's empty-window floor report
// through this one class.

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace rt {

class FirstPaintProbe : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            const auto* widget = qobject_cast<const QWidget*>(watched);
            const QByteArray title = widget ? widget->window()->windowTitle().toUtf8() : "";
            // Let the paint finish before the clock is read.
            QTimer::singleShot(0, [title] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("first-paint %lld %s\n", now.tv_sec * 1000000000LL + now.tv_nsec,
                            title.constData());
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool seen_ = false;
};

}  // namespace rt
