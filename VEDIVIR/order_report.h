#pragma once
// The printed order, RP_ORDER: the price of the copies ordered, the Kansas sales tax, the
// shipping charge and the total, printed with the orderer's name and address from the
// program globals.
//
// The amounts are fixed-point decimals (rt::Decimal), never floating point. The tax is
// 5.90 % of the subtotal computed exactly and rounded half up to whole cents once: 1 copy
// pays 99.99 x 0.0590 = 5.89941, printed $5.90.

#include <cstdint>

#include "runtime/decimal.h"
#include "runtime/report.h"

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
