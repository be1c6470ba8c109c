#include "text_entry.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolTip>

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

// Watches what the user does to the line, not what the program sets: an edit that leaves
// text the field cannot take is taken back, to the last text it could, with the cursor
// where it was, and a tip says why.
class Refusal : public QObject {
  public:
    Refusal(QLineEdit* edit, FieldRef field) : QObject(edit), edit_(edit), field_(field) {
        accepted_ = edit->text();
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (refusal(field_, text).isEmpty()) {
                accepted_ = text;
                cursor_ = edit_->cursorPosition();
            }
        });
        connect(edit, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
            if (edit_->text() == accepted_) cursor_ = now;
        });
        connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
            const QString reason = refusal(field_, text);
            if (reason.isEmpty()) return;
            const int cursor = cursor_;
            edit_->setText(accepted_);
            edit_->setCursorPosition(std::min(cursor, static_cast<int>(accepted_.size())));
            edit_->setModified(true);
            // Said where the user looks, and kept on the line for whoever reads it otherwise.
            edit_->setProperty("refusal", reason);
            QToolTip::showText(edit_->mapToGlobal(QPoint(0, edit_->height())), reason, edit_);
        });
    }

  private:
    QLineEdit* edit_;
    FieldRef field_;
    QString accepted_;
    int cursor_ = 0;
};

}  // namespace

void keepCursorInText(QLineEdit* edit) {
    new CursorInText(edit);
}

void refuseAtKeystroke(QLineEdit* edit, const FieldRef& field) {
    new Refusal(edit, field);
}

}  // namespace rt::detail
