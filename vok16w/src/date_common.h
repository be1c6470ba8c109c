#pragma once
// What the date routines' source files share: where each table lies in the date name
// table, the error code rule, and the display pictures they format with.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/error_state.h"
#include "runtime/picture.h"
#include "vok16w/dates.h"

namespace vok::detail {

/// One of the five tables of VokDateNames: where it starts and the width of its entries.
struct NameTable {
    std::size_t at;
    std::size_t width;
};
inline constexpr NameTable kQtrNames{0, 3};
inline constexpr NameTable kDayShortNames{kQtrNames.at + 4 * kQtrNames.width, 5};
inline constexpr NameTable kDayLongNames{kDayShortNames.at + 7 * kDayShortNames.width, 9};
inline constexpr NameTable kMonShortNames{kDayLongNames.at + 7 * kDayLongNames.width, 3};
inline constexpr NameTable kMonLongNames{kMonShortNames.at + 12 * kMonShortNames.width, 9};
static_assert(kMonLongNames.at + 12 * kMonLongNames.width == 254);

/// Entry k of a table, trailing blanks included.
inline std::string_view nameEntry(NameTable table, std::uint32_t k) noexcept {
    return {VokDateNames + table.at + k * table.width, table.width};
}

/// True while the runtime's error code is set: the routines then answer 0 or an empty
/// text, although they have filled the date parts.
inline bool errorPending() noexcept {
    return rt::errorCode() != 0;
}

// The display pictures, parsed once.
inline const rt::Picture& pictureN2() {
    static const rt::Picture picture = rt::Picture::parse("N2").value();
    return picture;
}
inline const rt::Picture& pictureN3() {
    static const rt::Picture picture = rt::Picture::parse("N3").value();
    return picture;
}
inline const rt::Picture& pictureN4() {
    static const rt::Picture picture = rt::Picture::parse("N4").value();
    return picture;
}

}  // namespace vok::detail
