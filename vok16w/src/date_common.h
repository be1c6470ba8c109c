#pragma once
// What the date routines' source files share: the omitted-date rule, the store-and-decompose
// frame of the query and text routines, and the display pictures they format with.

#include <optional>

#include "runtime/clock.h"
#include "runtime/error_state.h"
#include "runtime/picture.h"
#include "vok16w/dates.h"

namespace vok::detail {

/// An omitted date is the runtime's current date.
inline StandardDate dateOrToday(std::optional<StandardDate> date) {
    return date ? *date : rt::today();
}

/// Stores the date into DateParmDate and decomposes it; false while the runtime's error code
/// is set, when the routine answers 0 or an empty text although the parts are filled.
inline bool storeAndDecompose(std::optional<StandardDate> dateIn) {
    const StandardDate date = dateOrToday(dateIn);
    DateParmDate = date;
    VOK_DateParm(date);
    return rt::errorCode() == 0;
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
