#pragma once
// A text field is shown blank-padded to its length, so the end of its line lies past the
// blanks. In an entry typed into, End and a click past the text go to the end of the text
// proper instead, where the user means to go on typing, and a selection (the whole line,
// when the focus comes by Tab) stops there too, so the line does not scroll its text away
// to show the blanks.

class QLineEdit;

namespace rt::detail {

void keepCursorInText(QLineEdit* edit);

}  // namespace rt::detail
