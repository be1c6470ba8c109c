#include "text_entry.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextBoundaryFinder>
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

// An edit from `before` to `after` that put in more characters than the field takes, with
// what it put in cut after the most whole characters that fit; null when a cut cannot help
// (a control character). The cursor goes after what was kept.
struct Fitted {
    QString text;
    int cursor = 0;
};
std::optional<Fitted> fitted(const FieldRef& field, const QString& before, const QString& after) {
    if (!controlRefusal(field, after).isEmpty()) return std::nullopt;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, after);
    const auto boundary = [&](qsizetype at) {
        graphemes.setPosition(at);
        return graphemes.isAtBoundary();
    };
    // What the edit put in: `after` less the start and the end it shares with `before`, both
    // ending between whole characters.
    qsizetype start = 0;
    while (start < before.size() && start < after.size() && before[start] == after[start]) ++start;
    while (start > 0 && !boundary(start)) --start;
    qsizetype end = after.size();
    while (end > start && after.size() - end < before.size() - start &&
           before[before.size() - (after.size() - end) - 1] == after[end - 1])
        --end;
    while (end < after.size() && !boundary(end)) ++end;
    const QString head = after.left(start), tail = after.mid(end);
    const QString put = after.mid(start, end - start);
    // Its character boundaries, and the most of them that the field takes.
    std::vector<qsizetype> cuts{0};
    QTextBoundaryFinder inPut(QTextBoundaryFinder::Grapheme, put);
    for (qsizetype at = inPut.toNextBoundary(); at > 0; at = inPut.toNextBoundary())
        cuts.push_back(at);
    const auto fits = [&](std::size_t k) {
        return refusal(field, head + put.left(cuts[k]) + tail).isEmpty();
    };
    if (!fits(0)) return std::nullopt;
    std::size_t low = 0, high = cuts.size() - 1;  // fits(low); the answer lies in [low, high]
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (fits(mid))
            low = mid;
        else
            high = mid - 1;
    }
    return Fitted{head + put.left(cuts[low]) + tail, static_cast<int>(start + cuts[low])};
}

// Watches what the user does to the line, not what the program sets: an edit that leaves
// more characters than the field takes keeps the most whole characters of what it put in
// that fit, as typing does, and an edit that leaves text the field cannot take at all (a
// control character) is taken back, to the last text it could, with the cursor where it
// was. A tip says why.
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
            QString reason = refusal(field_, text);
            if (reason.isEmpty()) return;
            if (const std::optional<Fitted> cut = fitted(field_, accepted_, text)) {
                if (cut->text != accepted_) reason += QStringLiteral(" The rest was cut.");
                edit_->setText(cut->text);
                edit_->setCursorPosition(cut->cursor);
            } else {
                const int cursor = cursor_;
                edit_->setText(accepted_);
                edit_->setCursorPosition(std::min(cursor, static_cast<int>(accepted_.size())));
            }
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
