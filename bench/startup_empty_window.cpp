// The floor of the start-up benchmark: a Qt program that shows one empty window and ends
// after its first paint, reporting it through the same probe as vedivir.

#include <QApplication>
#include <QWidget>

#include "runtime/first_paint.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    rt::FirstPaintProbe firstPaint;
    app.installEventFilter(&firstPaint);
    QWidget window;
    window.resize(640, 480);
    window.show();
    return app.exec();
}
