#pragma once
// Fixed-point decimal: up to 7 digits before the point and 2 after, rounded half up
// (away from zero) at the second decimal after every operation. Values beyond
// +-9 999 999.99 are held at that limit.
//
// A factor may carry more decimals than a Decimal keeps (a tax rate of 0.0590): the product
// with it is exact before its one rounding to cents.

#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

class Decimal {
  public:
    /// 9 999 999.99: the largest magnitude a Decimal holds.
    static constexpr std::int64_t kLimitCents = 999'999'999;

    /// `units` x 10^-places, e.g. {590, 4} for 0.0590. `units` is held to +-999 999 999 and
    /// `places` to 0..9, so every product stays exact.
    struct Factor {
        std::int64_t units = 0;
        int places = 0;
    };

    constexpr Decimal() = default;
    /// Held at the limit, like every result.
    static constexpr Decimal fromCents(std::int64_t cents) noexcept {
        return Decimal(cents < -kLimitCents  ? -kLimitCents
                       : cents > kLimitCents ? kLimitCents
                                             : cents);
    }
    /// Held at the limit; a huge `whole` is cut before it could overflow.
    static constexpr Decimal fromInt(std::int64_t whole) noexcept {
        constexpr std::int64_t kBeyond = kLimitCents / 100 + 1;
        return fromCents(100 * (whole < -kBeyond ? -kBeyond : whole > kBeyond ? kBeyond : whole));
    }
    /// Parses "123", "-4.5", "0.675" (rounded half up to 0.68), with optional blanks
    /// around and a leading sign; bad text gives 0.
    static Decimal parse(std::string_view text) noexcept;

    constexpr std::int64_t cents() const noexcept { return cents_; }

    friend Decimal operator+(Decimal a, Decimal b) noexcept;
    friend Decimal operator-(Decimal a, Decimal b) noexcept;
    friend Decimal operator*(Decimal a, Decimal b) noexcept;
    /// The exact product, rounded half up to cents once.
    friend Decimal operator*(Decimal a, Factor f) noexcept;
    /// Division by zero gives 0.
    friend Decimal operator/(Decimal a, Decimal b) noexcept;
    friend constexpr auto operator<=>(Decimal, Decimal) = default;

    /// Whole part, truncated toward zero.
    std::int64_t wholePart() const noexcept;
    /// Nearest whole number, a half going away from zero.
    std::int64_t roundToWhole() const noexcept;
    /// "123.45", "-0.50".
    std::string str() const;

  private:
    constexpr explicit Decimal(std::int64_t cents) noexcept : cents_(cents) {}
    std::int64_t cents_ = 0;
};

}  // namespace rt
