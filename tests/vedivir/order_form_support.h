#pragma once
// What the two order form tests share: the form opened and kept track of, the text line of
// an entry or of the copies box, and the message boxes the form shows, answered.

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "frame_support.h"
#include "runtime/window.h"
#include "windows.h"

namespace support {

/// Order forms opened by a test, closed again by closeAll().
class OrderForms {
  public:
    rt::Window& open() { return windows_.open(vedivir::makeOrderForm, "ORDER_FORM$WINDOW"); }
    void closeAll() { windows_.closeAll(); }

  private:
    OpenedWindows windows_;
};

/// The line an entry or a spin box is typed into.
inline QLineEdit* editOf(const rt::Window& w, int control) {
    QWidget* widget = w.widget(control);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) return spin->findChild<QLineEdit*>();
    return qobject_cast<QLineEdit*>(widget);
}

/// Answers every message box with OK while it lives, and keeps what the last one said.
class AnsweredBoxes {
  public:
    AnsweredBoxes() {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                icon = box->icon();
                box->button(QMessageBox::Ok)->click();
            }
        });
        poll_.start(10);
    }
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;

  private:
    QTimer poll_;
};

}  // namespace support
