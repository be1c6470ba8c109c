#pragma once
// ORDER_FORM$WINDOW: the orderer's name, address and telephone numbers, where they live and
// how many copies they order, and a menu that prints the order (RP_ORDER$REPORT). Control
// numbers are the row numbers below; the separator in the Print menu is no control of its
// own. Positions are dialog units from the top left corner of the client area.

#include <array>

#include "runtime/definition.h"
#include "windows/controls.h"
#include "windows/maker.h"

namespace vedivir::defs {
namespace order_form {

using namespace build;

inline constexpr FontSpec kMail{.points = 10, .italic = true};

inline constexpr auto kControls = rt::resolveNames(std::to_array<ControlDef>({
    // 1-4: the menu.
    named("Print", menu({}, "&Print")),
    named("PrinterSetup", item("Print", "Printer &Setup", rt::StdAction::PrintSetup)),
    named("PrintOrder", item("Print", "&Print Order Form")),
    named("Exit", separated(item("Print", "E&xit", rt::StdAction::Close))),
    // 5-21, 24: the orderer, each entry with its prompt.
    named("Name", entry({}, 88, 14, "s60", {}, 137, 10)),
    prompt({}, 36, 14, "Name:"),
    named("Company", entry({}, 88, 26, "s60", {}, 137, 10)),
    prompt({}, 36, 26, "Company:"),
    named("Address1", entry({}, 88, 38, "s60", {}, 137, 10)),
    prompt({}, 36, 38, "Address:"),
    named("Address2", entry({}, 88, 50, "s60", {}, 137, 10)),
    prompt({}, 36, 50, "Address:"),
    named("CityStateZip", entry({}, 88, 62, "s60", {}, 137, 10)),
    prompt({}, 36, 62, "City, St Zip:"),
    named("WorkPhone", entry({}, 88, 74, "s20", {}, 87, 10)),
    prompt({}, 36, 74, "Work Phone:"),
    named("HomePhone", entry({}, 88, 86, "s20", {}, 87, 10)),
    prompt({}, 36, 86, "Home Phone:"),
    named("FaxPhone", entry({}, 88, 98, "s20", {}, 87, 10)),
    prompt({}, 36, 98, "Fax Phone:"),
    named("Email", entry({}, 88, 111, "s80", {}, 87, 10)),
    named("Kansas", checkBox({}, 88, 125, "Check if you are a Kansas Resident")),
    named("US", checkBox({}, 88, 139, "Check if you are a US Resident")),
    prompt({}, 36, 111, "email address:"),
    // 25-31: the copies, where else to ask, and Close.
    named("Copies", spin({}, 136, 158, "n3", {}, 0, 255, 27, 10)),
    text({}, 171, 158, "just $99.99 each + Shipping"),
    text({}, 102, 177, "You may also email us at"),
    text({}, 94, 187, maker::kEmail, rt::kNavy, kMail),
    prompt({}, 19, 158, "Copies of VOK Tools For Windows:"),
    named("Close", button({}, 111, 215, "Close", 59, 12)),
    text({}, 88, 199, "for additional ordering information."),
}));
static_assert(kControls.size() == 31);

}  // namespace order_form

inline constexpr rt::WindowDef kOrderForm{
    .module = "vokde012",
    .name = "ORDER_FORM$WINDOW",
    .title = "VOK Tools For Windows Order Form",
    .w = 281,
    .h = 235,
    .font = {"MS Sans Serif", 8},
    .controls = order_form::kControls,
};

}  // namespace vedivir::defs
