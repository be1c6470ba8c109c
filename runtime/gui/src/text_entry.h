#pragma once
// A text field is shown blank-padded to its length, so the end of its line lies past the
// blanks. In an entry typed into, End and a click past the text go to the end of the text
// proper instead, where the user means to go on typing, and a selection (the whole line,
// when the focus comes by Tab) stops there too, so the line does not scroll its text away
// to show the blanks.

#include "runtime/window.h"

class QLineEdit;

namespace rt::detail {

void keepCursorInText(QLineEdit* edit);

/// What the text field bound to `edit` cannot take is refused as it is typed or pasted, and
/// a tip under it says why: of more characters than its length, the most whole characters
/// that fit are kept, typed or pasted alike; a control character leaves the line as it was.
void refuseAtKeystroke(QLineEdit* edit, const FieldRef& field);

}  // namespace rt::detail
