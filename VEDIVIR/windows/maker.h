#pragma once
// The maker of the toolbox as the order form and the printed order name it. The maker is
// invented for this demonstration: its e-mail address uses the reserved .example domain.

#include <string_view>

namespace vedivir::defs::maker {

inline constexpr std::string_view kCompany = "Holven Software Company";
inline constexpr std::string_view kPostBox = "P.O. Box 4417";
inline constexpr std::string_view kTown = "Tarnby, KS  66204-0417";
inline constexpr std::string_view kEmail = "info@holven.example";

}  // namespace vedivir::defs::maker
