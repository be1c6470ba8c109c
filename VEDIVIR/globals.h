#pragma once
// The program's globals: the order form's fields, kept for the whole run. The three fields
// the error log prints (ProgramName, ProgramLocation, UserName) are the toolbox's, declared
// in vok16w/error_log.h; the program only fills them.
//
// Every window runs on the one GUI thread and a routine reads these within one call that
// never enters the event loop, so no lock guards them.

#include <cstdint>

#include "runtime/fixed_text.h"
#include "vok16w/error_log.h"  // ProgramName, ProgramLocation, UserName

extern std::uint8_t OrderCopies;  // starts at 1
extern rt::FixedText<60> OrderName;
extern rt::FixedText<60> OrderCompany;
extern rt::FixedText<60> OrderAddress1;
extern rt::FixedText<60> OrderAddress2;
extern rt::FixedText<60> OrderCityStateZip;
extern rt::FixedText<20> OrderWorkPhone;
extern rt::FixedText<20> OrderHomePhone;
extern rt::FixedText<20> OrderFaxPhone;
extern rt::FixedText<80> OrderEmail;
extern std::uint8_t KansasResident;  // 1: the orderer lives in Kansas
extern std::uint8_t USResident;      // 1: the orderer lives in the USA

namespace vedivir {

/// The program's data initialiser at start-up: every text global blank. The numbers keep
/// their static start values (OrderCopies 1, the rest 0).
void initGlobals() noexcept;

}  // namespace vedivir
