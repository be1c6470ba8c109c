// The message box and the warning box. Their line fields and title are locals of each call,
// blank at its start; the caller's texts are only read.

#include "vok16w_gui/boxes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/fixed_text.h"
#include "runtime/window.h"
#include "screens.h"

namespace {

namespace screens = vok16w::screens;

constexpr std::size_t kLineLength = 50;
using Line = rt::FixedText<kLineLength>;

// Control numbers count from 1 in definition order. The three lines come first, so Left is 4 and
// Right is 5.
constexpr int kLeft = rt::controlNumber(screens::kMsgFunc, "Left");
constexpr int kRight = rt::controlNumber(screens::kMsgFunc, "Right");

// The three line fields, bound to controls 1 to 3 of either box.
struct Lines {
    std::array<Line, 3> fields;

    // The references point into this object, so it must stay in place and outlive the window bound
    // to it. Callers declare it before the window, which is therefore destroyed first.
    std::vector<rt::FieldRef> refs() { return {&fields[0], &fields[1], &fields[2]}; }
    // Cut at 50 and padded: trailing blanks are the field's own.
    void fill(const std::array<std::string_view, 3>& texts) {
        for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = texts[i];
    }
};

void showAndBeep(rt::Window& box, bool beep) {
    box.display();
    if (beep) rt::beep(vok::kBoxBeep);
}

}  // namespace

namespace vok16w::screens {

// The handler records the button and closes the box, which ends the modal loop. A close without a
// button leaves the result 0, which no control number uses.
int runUntilPressed(rt::Window& box) {
    int pressed = 0;
    box.setHandler([&](const rt::Event& e) {
        // The range is checked before the lookup below, because control 4 reads element 3 and
        // control 0 would index before the array.
        if (e.kind != rt::EventKind::Accepted || e.control < 1 ||
            e.control > static_cast<int>(box.definition().controls.size()))
            return;
        // Accepting a control that is not a button leaves the box open.
        if (box.definition().controls[static_cast<std::size_t>(e.control - 1)].kind !=
            rt::ControlKind::Button)
            return;
        pressed = e.control;
        box.close();
    });
    box.runModal();
    return pressed;
}

}  // namespace vok16w::screens

namespace vok {

std::uint8_t msgFunc(const MsgFuncBox& box) {
    Lines lines;
    rt::Window window(screens::kMsgFunc, lines.refs());
    window.openModal();
    // An engaged but blank title is trimmed to an empty one. Only nullopt leaves the definition's
    // title alone.
    if (box.title) {
        const Line title(*box.title);
        window.setTitle(title.trimmed());
    }
    lines.fill(box.lines);
    // A `yesNo` of 1 captions the buttons "&Continue" and "&Halt". Captions never affect the
    // result, which depends on the control number alone.
    const ButtonPair captions = msgFuncButtons(box.yesNo);
    window.setButtonText(kLeft, captions.left);
    window.setButtonText(kRight, captions.right);
    showAndBeep(window, box.beep);
    // Right (5) and a close without a button (0) both give 0, so the caller cannot tell them
    // apart.
    return screens::runUntilPressed(window) == kLeft ? 1 : 0;
}

void warning(const WarningBox& box) {
    Lines lines;
    rt::Window window(screens::kWarning, lines.refs());
    window.openModal();
    lines.fill(box.lines);
    showAndBeep(window, box.beep);
    // With a single button there is nothing to tell the caller, so the result is dropped.
    screens::runUntilPressed(window);
}

}  // namespace vok

std::uint8_t VOK_MsgFunc(std::string_view Title2, std::string_view Message1,
                         std::string_view Message2, std::string_view Message3, std::uint8_t YesNo,
                         std::uint8_t BeepIt) {
    // `Title2` always engages the optional, even when it is "".
    return vok::msgFunc({Title2, {Message1, Message2, Message3}, YesNo, BeepIt != 0});
}

std::uint8_t VOK_MsgFunc(std::string_view Message1, std::string_view Message2,
                         std::string_view Message3, std::uint8_t YesNo, std::uint8_t BeepIt) {
    return vok::msgFunc({std::nullopt, {Message1, Message2, Message3}, YesNo, BeepIt != 0});
}

std::uint8_t VOK_MsgFunc(std::string_view Message1, std::string_view Message2, std::uint8_t YesNo,
                         std::uint8_t BeepIt) {
    // Five arguments select the overload without a title.
    return VOK_MsgFunc(Message1, Message2, {}, YesNo, BeepIt);
}

std::uint8_t VOK_MsgFunc(std::string_view Message1, std::uint8_t YesNo, std::uint8_t BeepIt) {
    return VOK_MsgFunc(Message1, {}, {}, YesNo, BeepIt);
}

void VOK_Warning(std::string_view Message1, std::string_view Message2, std::string_view Message3,
                 std::uint8_t BeepIt) {
    vok::warning({{Message1, Message2, Message3}, BeepIt != 0});
}

void VOK_Warning(std::string_view Message1, std::string_view Message2, std::uint8_t BeepIt) {
    VOK_Warning(Message1, Message2, {}, BeepIt);
}

void VOK_Warning(std::string_view Message1, std::uint8_t BeepIt) {
    VOK_Warning(Message1, {}, {}, BeepIt);
}

void VOK_Warning(std::uint8_t BeepIt) {
    VOK_Warning({}, {}, {}, BeepIt);
}
