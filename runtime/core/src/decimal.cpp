// Decimal arithmetic in whole hundredths. Every value is held to the 7 + 2 digit range
// (saturating) when it is made, which also keeps every product of two operands inside int64.

#include "runtime/decimal.h"

#include <algorithm>
#include <cstdlib>

#include "runtime/text.h"

namespace rt {
namespace {

using i64 = std::int64_t;

constexpr i64 kMaxCents = Decimal::kLimitCents;
static_assert(kMaxCents * kMaxCents < INT64_MAX / 2);
static_assert(kMaxCents * 100 < INT64_MAX / 2);

constexpr i64 clampCents(i64 cents) noexcept {
    return std::clamp(cents, -kMaxCents, kMaxCents);
}

/// n / d rounded to the nearest integer, a half going away from zero; d != 0.
constexpr i64 divideHalfUp(i64 n, i64 d) noexcept {
    i64 q = n / d;
    const i64 r = n % d;
    // |2r| >= |d|: at least a half is left. Callers keep |d| <= 1e9, so 2r cannot overflow.
    const i64 twiceR = r < 0 ? -2 * r : 2 * r;
    const i64 absD = d < 0 ? -d : d;
    if (twiceR >= absD) q += ((n < 0) != (d < 0)) ? -1 : 1;
    return q;
}

static_assert(divideHalfUp(5, 10) == 1 && divideHalfUp(-5, 10) == -1 && divideHalfUp(4, 10) == 0);
static_assert(divideHalfUp(200, 3) == 67 && divideHalfUp(-200, 3) == -67);

}  // namespace

Decimal Decimal::parse(std::string_view text) noexcept {
    text = trimBlanks(text);
    if (text.empty()) return {};
    bool negative = false;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    i64 whole = 0;
    int digits = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
        whole = std::min<i64>(whole * 10 + (text[i] - '0'), kMaxCents);  // saturates, no overflow
    i64 fraction = 0;                                                    // hundredths
    bool roundUp = false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        int place = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++place, ++digits) {
            if (place < 2)
                fraction = fraction * 10 + (text[i] - '0');
            else if (place == 2)
                roundUp = text[i] >= '5';  // later digits only add to it
        }
        if (place == 1) fraction *= 10;
    }
    if (digits == 0 || i != text.size()) return {};
    const i64 cents = clampCents(whole * 100 + fraction + (roundUp ? 1 : 0));
    return Decimal(negative ? -cents : cents);
}

// Operands are within the limit already: the constructor is private and every maker holds.
Decimal operator+(Decimal a, Decimal b) noexcept {
    return Decimal(clampCents(a.cents_ + b.cents_));
}

Decimal operator-(Decimal a, Decimal b) noexcept {
    return Decimal(clampCents(a.cents_ - b.cents_));
}

Decimal operator*(Decimal a, Decimal b) noexcept {
    return Decimal(clampCents(divideHalfUp(a.cents_ * b.cents_, 100)));
}

Decimal operator*(Decimal a, Decimal::Factor f) noexcept {
    const i64 units = clampCents(f.units);
    i64 scale = 1;
    for (int i = 0; i < std::clamp(f.places, 0, 9); ++i) scale *= 10;
    return Decimal(clampCents(divideHalfUp(a.cents_ * units, scale)));
}

Decimal operator/(Decimal a, Decimal b) noexcept {
    if (b.cents_ == 0) return {};
    return Decimal(clampCents(divideHalfUp(a.cents_ * 100, b.cents_)));
}

std::int64_t Decimal::wholePart() const noexcept {
    return cents_ / 100;
}

std::int64_t Decimal::roundToWhole() const noexcept {
    return divideHalfUp(cents_, 100);
}

std::string Decimal::str() const {
    const i64 c = cents_;
    // Magnitude as unsigned, so INT64_MIN has one too.
    const std::uint64_t magnitude =
        c < 0 ? 0 - static_cast<std::uint64_t>(c) : static_cast<std::uint64_t>(c);
    std::string out = c < 0 ? "-" : "";
    out += std::to_string(magnitude / 100);
    out += '.';
    out += static_cast<char>('0' + magnitude % 100 / 10);
    out += static_cast<char>('0' + magnitude % 10);
    return out;
}

}  // namespace rt
