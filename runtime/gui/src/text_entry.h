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

/// What the text field bound to `edit` cannot take (a control character, more characters
/// than its length) is refused as it is typed or pasted: the line keeps what it held, and a
/// tip under it says why.
void refuseAtKeystroke(QLineEdit* edit, const FieldRef& field);

}  // namespace rt::detail
