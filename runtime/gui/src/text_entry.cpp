#include "text_entry.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "field_codec.h"

namespace rt::detail {
namespace {

qsizetype textEnd(const QLineEdit* edit) {
    return lengthWithoutTrailingBlanks(edit->text());
}

class CursorInText : public QObject {
  public:
    explicit CursorInText(QLineEdit* edit) : QObject(edit), edit_(edit) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::selectionChanged, this, &CursorInText::trimSelection);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_End || (key->modifiers() & ~Qt::ShiftModifier)) return false;
            edit_->cursorForward(key->modifiers() & Qt::ShiftModifier,
                                 static_cast<int>(textEnd(edit_) - edit_->cursorPosition()));
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            // After the line edit has placed the cursor where the click was.
            QMetaObject::invokeMethod(
                edit_,
                [edit = edit_] {
                    if (!edit->hasSelectedText() && edit->cursorPosition() > textEnd(edit))
                        edit->setCursorPosition(static_cast<int>(textEnd(edit)));
                },
                Qt::QueuedConnection);
        }
        return false;
    }

  private:
    void trimSelection() {
        const int end = static_cast<int>(textEnd(edit_));
        if (!edit_->hasSelectedText() || edit_->selectionEnd() <= end) return;
        if (edit_->selectionStart() >= end)
            edit_->setCursorPosition(end);
        else
            edit_->setSelection(edit_->selectionStart(), end - edit_->selectionStart());
    }

    QLineEdit* edit_;
};

}  // namespace

void keepCursorInText(QLineEdit* edit) {
    new CursorInText(edit);
}

}  // namespace rt::detail
