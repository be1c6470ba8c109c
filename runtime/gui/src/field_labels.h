#pragma once
// Fields named by their prompts, so a screen reader says "DateIn, 02/12/96" for a spin box
// and "VOK_DateValid(DateIn), 0" for a routine's result, not "spin box" or "edit".
//
// A definition places a Prompt beside the field it labels, as the original platform's
// dialogs do, so the label is found from the layout: on the field's own parent, the
// nearest prompt to its left on the same line (its vertical centre within the field's
// height); failing that, the nearest prompt just above it that shares some of its width,
// no further up than the field is high. A field with no such prompt is named by a fixed
// text in the same place (a routine's call syntax written as a text), else by its tip.
// Fields on one parent that would have the same name are numbered in control order.

#include <span>
#include <string_view>
#include <vector>

#include <QRect>
#include <QString>

#include "runtime/definition.h"

class QWidget;

namespace rt {

class DialogUnits;

namespace detail {

/// Whether a control of this kind shows a value and no caption of its own: entries, spin
/// boxes and drop-down lists (check boxes,
/// buttons and tabs are named by their captions).
bool namedByPrompt(ControlKind kind) noexcept;

/// For every control, the number of the Prompt (or failing one, the Text) that labels it
/// by the rule above, 0 for none (and for a control that is no field). `rects[i]` is control i+1 in
/// its parent's coordinates; an empty one takes no part.
std::vector<int> labellingPrompts(std::span<const ControlDef> controls,
                                  std::span<const QRect> rects);

/// A prompt's text as a name: no mnemonic '&', no closing colon, and no parentheses
/// around it whole ("(DateIn)" -> "DateIn", "VOK_QtrOfYr(DateIn):" -> "VOK_QtrOfYr(DateIn)").
QString nameFromPrompt(std::string_view prompt);

/// Gives every field of a built window its accessible name, and makes its prompt the
/// field's buddy, so a mnemonic in the prompt moves the focus to it. `widgets[i]` is the
/// widget of control i+1 (nullptr for none).
void nameFields(std::span<const ControlDef> controls, std::span<QWidget* const> widgets,
                const DialogUnits& units);

/// Installs, once, the accessible form of a drop-down list that screen readers name by its
/// label, as every other field; before any list is made, as interfaces are kept once made.
void nameListsByTheirLabels();

}  // namespace detail
}  // namespace rt
