#pragma once
// What the two splash windows (windows/splash_time.h, windows/splash_mouse.h) share: the
// main menu's heading and the maker, above what each window demonstrates. Positions are
// dialog units from the top left corner of the client area; a size of 0 is the natural
// size. Neither window has a menu, so neither shows a menu bar.

#include <array>

#include "runtime/definition.h"
#include "windows/controls.h"
#include "windows/main_menu.h"

namespace vedivir::defs {
namespace splash {

using namespace build;
using main_menu::kItalic;
using main_menu::kSmallItalic;
using main_menu::kSubtitle;
using main_menu::kTitle;

inline constexpr FontSpec kDemonstrated{.points = 14, .bold = true};

// The rows both windows share: the main menu's heading, at its places there...
inline constexpr ControlDef kKorvane =
    named("Heading", text({}, 172, 4, "Korvane For Windows", rt::kNavy, kTitle));
inline constexpr ControlDef kToolBox =
    text({}, 117, 20, "A Korvane For Windows Tool Box", rt::kRed, kSubtitle);
inline constexpr ControlDef kBadge = image({}, 77, 1, "VOK_NEW.BMP");
inline constexpr ControlDef kBy = text({}, 185, 33, "by", rt::kDefaultColor, kItalic, 13, 10);
inline constexpr ControlDef kFor = text({}, 158, 7, "for", rt::kNavy, kSmallItalic);
inline constexpr ControlDef kVokTools = text({}, 101, 4, "VOKTools", rt::kNavy, kTitle);
// ...and the maker.
inline constexpr ControlDef kMaker = text({}, 149, 47, "Holven Software Company");
inline constexpr ControlDef kPostBox = text({}, 168, 59, "P.O. Box 4417");
inline constexpr ControlDef kTown = text({}, 149, 72, "Tarnby, KS  66204-0417");
inline constexpr ControlDef kPhone = text({}, 167, 86, "(913) 555-0147");

}  // namespace splash
}  // namespace vedivir::defs
