#pragma once
// The toolbox's message box and warning box: up to three lines of text that wait for the
// user, without a window of the caller's own.
//
// Each call builds its box, opens it centred and application-modal, runs the box's own
// event loop on the caller and returns once the box has closed; nothing of it survives the
// call. Boxes opened while another box or a called window waits are stacked: each returns
// before the one below it can. Lines and the title are cut at 50 characters (one character
// per byte, as every text field), trailing blanks dropped. Like every window they run on the
// GUI thread.
//
//   VOK_MsgFunc("Save", "Save the changes?", "", "", 0, 0)   // "&Yes" gives 1, "&No" 0
//   VOK_Warning("Disk full", 1)                              // beeps, waits for "Close"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vok {

/// The captions of the message box's left button (result 1) and right button (result 0).
struct ButtonPair {
    std::string_view left, right;
    friend constexpr bool operator==(const ButtonPair&, const ButtonPair&) = default;
};

/// The pair that `YesNo` selects: 0 "&Yes"/"&No", 1 "&Continue"/"&Halt", 2 "&Go"/"&Stop",
/// any other value two empty captions (the buttons still work). '&' marks the accelerator.
constexpr ButtonPair msgFuncButtons(std::uint8_t YesNo) noexcept {
    switch (YesNo) {
        case 0:
            return {"&Yes", "&No"};
        case 1:
            return {"&Continue", "&Halt"};
        case 2:
            return {"&Go", "&Stop"};
        default:
            return {};
    }
}

/// The sound code the boxes beep with.
inline constexpr int kBoxBeep = 64;

/// A message box to show. A title of std::nullopt keeps the box's own title of three
/// blanks; a blank title gives an empty one.
struct MsgFuncBox {
    std::optional<std::string_view> title;
    std::array<std::string_view, 3> lines{};
    std::uint8_t yesNo = 0;
    bool beep = false;  // beep with kBoxBeep once the box shows
};

/// Shows the box and waits: 1 for the left button (Return or Enter presses it), 0 for the
/// right one or when the box is closed through the window system.
std::uint8_t msgFunc(const MsgFuncBox& box);

struct WarningBox {
    std::array<std::string_view, 3> lines{};
    bool beep = false;
};

/// Shows the box titled "WARNING !" and waits for its "Close" button (Return or Enter, or
/// the window system's close).
void warning(const WarningBox& box);

}  // namespace vok

/// The message box with its title, three lines and the button pair `YesNo` selects
/// (vok::msgFuncButtons); `BeepIt` not 0 beeps once it shows. Returns 1 for the left
/// button, 0 for the right one or a box closed otherwise. A blank `Title2` gives an empty
/// title; to keep the box's own title, leave `Title2` out.
std::uint8_t VOK_MsgFunc(std::string_view Title2, std::string_view Message1,
                         std::string_view Message2, std::string_view Message3, std::uint8_t YesNo,
                         std::uint8_t BeepIt);
/// `Title2` omitted: the title stays three blanks. An omitted message is a blank line, so
/// with a title a message is left out by passing "".
std::uint8_t VOK_MsgFunc(std::string_view Message1, std::string_view Message2,
                         std::string_view Message3, std::uint8_t YesNo, std::uint8_t BeepIt);
std::uint8_t VOK_MsgFunc(std::string_view Message1, std::string_view Message2, std::uint8_t YesNo,
                         std::uint8_t BeepIt);
std::uint8_t VOK_MsgFunc(std::string_view Message1, std::uint8_t YesNo, std::uint8_t BeepIt);

/// The warning box: its three lines and a "Close" button; `BeepIt` not 0 beeps once it
/// shows. An omitted message leaves its line blank.
void VOK_Warning(std::string_view Message1, std::string_view Message2, std::string_view Message3,
                 std::uint8_t BeepIt);
void VOK_Warning(std::string_view Message1, std::string_view Message2, std::uint8_t BeepIt);
void VOK_Warning(std::string_view Message1, std::uint8_t BeepIt);
void VOK_Warning(std::uint8_t BeepIt);
