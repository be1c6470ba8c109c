// Decimals against exact 128-bit arithmetic: any two 64-bit cent counts, any whole number and
// any text. Every result is the exact one rounded half away from zero to the cent and held
// at +-9 999 999.99; parsing reads the text's own digits exactly.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "runtime/decimal.h"

namespace {

using rt::Decimal;
using i128 = __int128;

constexpr i128 kLimit = Decimal::kLimitCents;

i128 held(i128 cents) {
    return cents < -kLimit ? -kLimit : cents > kLimit ? kLimit : cents;
}

/// n / d rounded to the nearest whole number, a half away from zero; d != 0.
i128 rounded(i128 n, i128 d) {
    const bool negative = (n < 0) != (d < 0);
    const i128 an = n < 0 ? -n : n;
    const i128 ad = d < 0 ? -d : d;
    const i128 q = (2 * an + ad) / (2 * ad);
    return negative ? -q : q;
}

std::string text(i128 v) {
    if (v == 0) return "0";
    std::string out;
    const bool negative = v < 0;
    for (i128 m = negative ? -v : v; m != 0; m /= 10) out.insert(out.begin(), char('0' + m % 10));
    return negative ? "-" + out : out;
}

/// "-12.05" for -1205 cents.
std::string centsText(i128 cents) {
    const i128 m = cents < 0 ? -cents : cents;
    const std::string fraction = text(m % 100);
    return (cents < 0 ? "-" : "") + text(m / 100) + "." + (m % 100 < 10 ? "0" : "") + fraction;
}

/// The parser's grammar read directly: blanks, a sign, digits, a point and digits (at least
/// one digit in all), blanks. The exact value is rounded half up at the cent, then held.
std::optional<i128> parsedCents(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Whole units beyond the limit all give the limit: keep a capped value.
    i128 whole = 0, thousandths = 0;
    int digits = 0, place = -1;  // place: decimals read so far, -1 before the point
    for (const char c : s) {
        if (c == '.' && place < 0) {
            place = 0;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        ++digits;
        if (place < 0)
            whole = std::min<i128>(whole * 10 + (c - '0'), kLimit);
        else if (++place <= 3)
            thousandths += (c - '0') * (place == 1 ? 100 : place == 2 ? 10 : 1);
        // Later decimals cannot change a rounding half up at the cent.
    }
    if (digits == 0) return std::nullopt;
    const i128 cents = held(whole * 100 + thousandths / 10 + (thousandths % 10 >= 5 ? 1 : 0));
    return negative ? -cents : cents;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const auto aCents = in.ConsumeIntegral<std::int64_t>();
    const auto bCents = in.ConsumeIntegral<std::int64_t>();
    const auto whole = in.ConsumeIntegral<std::int64_t>();
    const std::string typed = in.ConsumeRemainingBytesAsString();

    const Decimal a = Decimal::fromCents(aCents);
    const Decimal b = Decimal::fromCents(bCents);
    const i128 x = held(aCents), y = held(bCents);
    const std::string operands = centsText(x) + " and " + centsText(y);
    FUZZ_CHECK(a.cents() == x, operands);
    FUZZ_CHECK(b.cents() == y, operands);
    FUZZ_CHECK(Decimal::fromInt(whole).cents() == held(i128(whole) * 100), text(whole));

    FUZZ_CHECK((a + b).cents() == held(x + y), operands);
    FUZZ_CHECK((a - b).cents() == held(x - y), operands);
    FUZZ_CHECK((a * b).cents() == held(rounded(x * y, 100)), operands);
    FUZZ_CHECK((a / b).cents() == (y == 0 ? 0 : held(rounded(x * 100, y))), operands);
    FUZZ_CHECK(a.wholePart() == x / 100, operands);
    FUZZ_CHECK(a.roundToWhole() == rounded(x, 100), operands);
    FUZZ_CHECK(a.str() == centsText(x), a.str());
    FUZZ_CHECK(Decimal::parse(a.str()) == a, a.str());
    FUZZ_CHECK((a <=> b) == (x <=> y), operands);

    const std::optional<i128> parsed = parsedCents(typed);
    FUZZ_CHECK(Decimal::parse(typed).cents() == parsed.value_or(0),
               fuzz::shown(typed) + " gives " + Decimal::parse(typed).str());
    return 0;
}
