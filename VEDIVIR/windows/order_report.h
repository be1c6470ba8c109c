#pragma once
// The printed order, RP_ORDER: the price of the copies ordered, the Kansas sales tax, the
// shipping charge and the total, printed with the orderer's name and address from the
// program globals.
//
// The amounts are fixed-point decimals (rt::Decimal), never floating point. The tax is
// 5.90 % of the subtotal computed exactly and rounded half up to whole cents once: 1 copy
// pays 99.99 x 0.0590 = 5.89941, printed $5.90.
//
// RP_ORDER$REPORT: one page. Positions are thousandths of an inch from the top left corner
// of the page area, which lies 1 inch from the left and the top of the paper. The report
// binds its fields to its Field rows in their order: the order's fields, then the copies
// and the four amounts, the subtotal defined last (order_report.cpp beside this file).

#include <array>
#include <cstdint>

#include "runtime/decimal.h"
#include "runtime/report.h"
#include "windows/maker.h"

namespace vedivir::defs {
namespace order_report {

using rt::Align;
using rt::FontSpec;
using rt::ReportControl;
using rt::ReportKind;
using std::string_view;

inline constexpr FontSpec kTitle{.points = 18, .bold = true};
inline constexpr FontSpec kHeading{.points = 12, .bold = true};
inline constexpr FontSpec kBold{.bold = true};
inline constexpr FontSpec kItalic{.italic = true};

constexpr ReportControl text(int x, int y, string_view text, FontSpec font = {}, int w = 0,
                             Align align = Align::Left) {
    return {.kind = ReportKind::Text,
            .x = x,
            .y = y,
            .w = w,
            .text = text,
            .font = font,
            .align = align};
}
constexpr ReportControl field(int x, int y, string_view picture, int w = 0,
                              Align align = Align::Left) {
    return {.kind = ReportKind::Field, .x = x, .y = y, .w = w, .picture = picture, .align = align};
}
/// A dollar amount, right-aligned in the ten characters of its picture.
constexpr ReportControl amount(int x, int y, FontSpec font = {}, bool underline = false) {
    return {.kind = ReportKind::Field,
            .x = x,
            .y = y,
            .picture = "n$10.2",
            .font = font,
            .align = Align::Right,
            .underline = underline};
}
constexpr ReportControl line(int x, int y, int length) {
    return {.kind = ReportKind::Line, .x = x, .y = y, .w = length};
}

inline constexpr auto kBand = std::to_array<ReportControl>({
    text(10, 10, "VOK Tools For Windows", kTitle, 6000, Align::Centre),
    text(31, 313, "ORDER FORM", kHeading, 5969, Align::Centre),
    // The orderer.
    text(677, 719, "Name:"), field(1125, 729, "S60"),                // OrderName
    text(458, 917, "Company:"), field(1125, 917, "S60"),             // OrderCompany
    text(510, 1094, "Address:"), field(1125, 1083, "S60"),           // OrderAddress1
    field(1125, 1271, "S60"),                                        // OrderAddress2
    text(146, 1448, "City, State  Zip:"), field(1125, 1438, "S60"),  // OrderCityStateZip
    text(281, 2031, "Work Phone:"), field(1104, 2021, "S20"),        // OrderWorkPhone
    text(281, 2229, "Home Phone:"), field(1104, 2198, "S20"),        // OrderHomePhone
    text(406, 2406, "Fax Phone:"), field(1104, 2385, "S20"),         // OrderFaxPhone
    text(583, 2583, "@email:"), field(1104, 2563, "S80"),            // OrderEmail
    // The price.
    text(417, 3448, "VOK Tools For Windows Registration...............................$99.99  x"),
    field(4031, 3448, "N3", 281, Align::Right),  // OrderCopies
    text(4365, 3438, "copy   ="),
    text(417, 3688,
         "Kansas residents add 5.90% sales "
         "tax........................................................................"),
    amount(4990, 3667),  // OrderTax
    text(438, 3990, "US residents - Shipping and Handling (Included)"),
    text(448, 4250,
         "Other - Shipping and "
         "Handling................................................................................."
         ".."),
    amount(4979, 4250),  // OrderShipping
    text(1167, 4531,
         "Total US Funds drawn on a US Bank................................................."),
    amount(4990, 4531, kBold, true),  // OrderTotal
    // Signature, payment and address.
    text(438, 5198, "Signature:"), line(1021, 5365, 2156), text(3260, 5198, "Date:"),
    line(3615, 5354, 1042), text(719, 6104, "Make Checks or Money Orders payable to :", kItalic),
    text(3354, 6104, maker::kCompany), text(1573, 6385, "Mail To:", kItalic),
    text(2094, 6385, maker::kCompany), text(2094, 6573, maker::kPostBox),
    text(2094, 6760, maker::kTown), amount(4979, 3427),  // OrderSubtotal
});

}  // namespace order_report

inline constexpr rt::ReportDef kOrderReport{
    .module = "vokde012",
    .name = "RP_ORDER$REPORT",
    .title = "VOK Tools For Windows Order Form",
    .x = 1000,
    .y = 1000,
    .w = 6000,
    .h = 6500,
    .font = {"Times New Roman", 10},
    .band = order_report::kBand,
};

}  // namespace vedivir::defs

class QPagedPaintDevice;

namespace vedivir {

/// The report's four amounts.
struct OrderAmounts {
    rt::Decimal subtotal, tax, shipping, total;
    friend bool operator==(const OrderAmounts&, const OrderAmounts&) = default;
};

/// The amounts for `copies` at 99.99 each, with the tax when `kansas` is not 0 and the
/// shipping of 6.00 when `us` is 0.
OrderAmounts orderAmounts(std::uint8_t copies, std::uint8_t kansas, std::uint8_t us) noexcept;

/// Prints the order from the globals on the current printer; says where it went (see
/// rt::Report::close).
rt::PrintOutcome RP_ORDER();

/// Lays the order's page out on `device` exactly as RP_ORDER prints it; false when the
/// device cannot be painted on.
bool layOutOrder(QPagedPaintDevice& device);

}  // namespace vedivir
