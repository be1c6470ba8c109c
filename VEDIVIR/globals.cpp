/*
 * Defines the order form's storage at global scope, matching the header's extern declarations,
 * while initGlobals belongs to the namespace. main calls initGlobals before the main menu opens,
 * so the texts are blank by then.
 */
#include "globals.h"

std::uint8_t OrderCopies = 1;
rt::FixedText<60> OrderName;
rt::FixedText<60> OrderCompany;
rt::FixedText<60> OrderAddress1;
rt::FixedText<60> OrderAddress2;
rt::FixedText<60> OrderCityStateZip;
rt::FixedText<20> OrderWorkPhone;
rt::FixedText<20> OrderHomePhone;
rt::FixedText<20> OrderFaxPhone;
rt::FixedText<80> OrderEmail;
std::uint8_t KansasResident = 0;
std::uint8_t USResident = 0;

namespace vedivir {

void initGlobals() noexcept {
    OrderName.clear();
    OrderCompany.clear();
    OrderAddress1.clear();
    OrderAddress2.clear();
    OrderCityStateZip.clear();
    OrderWorkPhone.clear();
    OrderHomePhone.clear();
    OrderFaxPhone.clear();
    OrderEmail.clear();
}

}  // namespace vedivir
