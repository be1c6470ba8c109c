// Window placement: each window's section holds its maximised state and its normal
// placement in dialog units. The keys are read one at a time, in the order the decisions
// need them, so a section that lacks a key stops the restore where that key is needed.

#include "vok16w_gui/placement.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "runtime/fixed_text.h"
#include "runtime/ini_file.h"
#include "runtime/window.h"

namespace {

constexpr std::string_view kMaximize = "Maximize";
constexpr std::string_view kXPosit = "XPosit";
constexpr std::string_view kYPosit = "YPosit";
constexpr std::string_view kWidth = "Width";
constexpr std::string_view kHeight = "Height";

// Section names longer than this are cut.
constexpr std::size_t kSectionLength = 79;

/// A stored value as a whole number: an optional sign, digits and an optional fraction,
/// which is dropped. Anything else (empty, words) is 0, and so is a number outside the
/// 16-bit range of window coordinates: no screen holds it, and turning it into pixels
/// could overflow.
int wholeNumber(std::string_view text) {
    text = rt::trimRight(text);
    const auto dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    if (dot != std::string_view::npos) {
        const std::string_view fraction = text.substr(dot + 1);
        if (!std::all_of(fraction.begin(), fraction.end(),
                         [](char c) { return c >= '0' && c <= '9'; }))
            return 0;
    }
    if (!whole.empty() && whole.front() == '+') whole.remove_prefix(1);
    std::int64_t value = 0;
    const char* end = whole.data() + whole.size();
    const auto [ptr, ec] = std::from_chars(whole.data(), end, value);
    if (ec != std::errc{} || ptr != end) return 0;
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        return 0;
    return static_cast<int>(value);
}

/// At most `length` bytes of `text`, never ending inside a UTF-8 sequence: half a
/// character would leave the file holding text that is no longer UTF-8.
std::string_view cut(std::string_view text, std::size_t length) {
    if (text.size() <= length) return text;
    const auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    while (length > 0 && continuation(text[length])) --length;
    return text.substr(0, length);
}

/// A placement that cannot be saved is lost, and the window opens at its defined place next
/// time. The user is told why on standard error, once per file and run: a dialog at every
/// close would cost more than the placement is worth.
void tellUnsaved(const rt::IniStatus& status) {
    static std::mutex mutex;
    static std::set<std::filesystem::path> told;
    const std::lock_guard lock(mutex);
    if (!told.insert(status.file).second) return;
    std::fprintf(stderr, "Window placement not saved: %s\n", status.message.c_str());
}

}  // namespace

void VOK_RestoreWindow(std::string_view Section, std::string_view IniFile) {
    if (rt::Window* window = rt::currentWindow()) VOK_RestoreWindow(*window, Section, IniFile);
}

void VOK_SaveWindow(std::string_view Section, std::string_view IniFile) {
    if (rt::Window* window = rt::currentWindow()) VOK_SaveWindow(*window, Section, IniFile);
}

void VOK_RestoreWindow(rt::Window& window, std::string_view Section, std::string_view IniFile) {
    const std::string_view section = cut(Section, kSectionLength);
    // The five keys from one reading, so that a save landing meanwhile is read whole or not.
    constexpr std::string_view keys[] = {kXPosit, kYPosit, kWidth, kHeight, kMaximize};
    const std::vector<std::string> saved = rt::iniRead(IniFile, section, keys);

    // An x position of 0 is what a window never placed leaves: nothing is restored.
    const int x = wholeNumber(saved[0]);
    if (x == 0) return;

    if (!window.maximized()) {
        const int y = wholeNumber(saved[1]);
        if (y != 0) {
            rt::Geometry g = window.geometry();
            g.x = x;
            g.y = y;
            bool sized = true;
            if (window.resizable()) {
                g.w = wholeNumber(saved[2]);
                g.h = wholeNumber(saved[3]);
                // A size below 1 is as unusable as a missing one.
                sized = g.w > 0 && g.h > 0;
            }
            if (sized) window.setGeometryOnScreen(g);
        }
    }

    const rt::FixedText<20> maximize(saved[4]);
    window.setMaximized(maximize == "Yes");
}

void VOK_SaveWindow(rt::Window& window, std::string_view Section, std::string_view IniFile) {
    if (!window.isOpen()) return;

    const std::string_view section = cut(Section, kSectionLength);
    const std::string_view maximized = window.maximized() ? "Yes" : "No";
    // The normal placement, read before un-maximising: the window manager applies the
    // change later, but the normal placement is already known.
    const rt::Geometry g = window.geometry();
    window.setMaximized(false);
    // A minimised window has no placement worth keeping; its section stays as it was.
    // Turning maximised off leaves it minimised.
    if (window.minimized()) return;

    // One write, so that of two windows closing at once the last wins whole.
    const std::string x = std::to_string(g.x), y = std::to_string(g.y);
    const std::string w = std::to_string(g.w), h = std::to_string(g.h);
    const rt::IniEntry placement[] = {
        {kMaximize, maximized}, {kXPosit, x}, {kYPosit, y}, {kWidth, w}, {kHeight, h}};
    if (const rt::IniStatus saved = rt::iniWrite(IniFile, section, placement); !saved)
        tellUnsaved(saved);
}
