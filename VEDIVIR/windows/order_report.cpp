// The printed order. Printing and laying the page out share every step but the last: the
// report is loaded over the globals and the amounts, the amounts computed, the band printed.

#include "windows/order_report.h"

#include <memory>
#include <vector>

#include "globals.h"

namespace vedivir {
namespace {

// Fixed in the program.
constexpr rt::Decimal kPrice = rt::Decimal::fromCents(9999);
constexpr rt::Decimal::Factor kKansasTax{590, 4};  // 5.90 %
constexpr rt::Decimal kShippingOutsideUs = rt::Decimal::fromCents(600);

// Steps 1 to 6 of printing, up to the band printed: `amounts` start at 0 and are bound in
// the report's order, the subtotal last.
std::unique_ptr<rt::Report> printedOrder(OrderAmounts& amounts) {
    amounts = {};
    auto report = std::make_unique<rt::Report>(
        defs::kOrderReport,
        std::vector<rt::ReportField>{&OrderName, &OrderCompany, &OrderAddress1, &OrderAddress2,
                                     &OrderCityStateZip, &OrderWorkPhone, &OrderHomePhone,
                                     &OrderFaxPhone, &OrderEmail, &OrderCopies, &amounts.tax,
                                     &amounts.shipping, &amounts.total, &amounts.subtotal});
    amounts = orderAmounts(OrderCopies, KansasResident, USResident);
    report->open();
    report->printBand();
    return report;
}

}  // namespace

OrderAmounts orderAmounts(std::uint8_t copies, std::uint8_t kansas, std::uint8_t us) noexcept {
    OrderAmounts a;
    a.subtotal = rt::Decimal::fromInt(copies) * kPrice;
    a.tax = kansas == 0 ? rt::Decimal{} : a.subtotal * kKansasTax;
    a.shipping = us != 0 ? rt::Decimal{} : kShippingOutsideUs;
    a.total = (a.subtotal + a.tax) + a.shipping;
    return a;
}

rt::PrintOutcome RP_ORDER() {
    OrderAmounts amounts;
    return printedOrder(amounts)->close();
}

bool layOutOrder(QPagedPaintDevice& device) {
    OrderAmounts amounts;
    return printedOrder(amounts)->render(device);
}

}  // namespace vedivir
