// isOpen over many instants, a vector of int64 lanes at a time.
//
// The day of an instant and its second come from doubles, made exact in integers: the
// quotient by a day is off by at most one and corrected against the exact remainder (the
// product day * 86400e9 is formed from 32-bit halves, as 64-bit lanes have no multiply on
// every target); the remainder is below 2^53, so its quotient by a minute, correctly rounded,
// floors to the exact minute. A day's word is one 64-bit gather. A vector with a day its word
// does not hold is answered one lane at a time.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "markets_batch.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <array>
#include <atomic>
#include <cstring>

#include "markets_core.h"

namespace vok::detail {
#ifndef VOK_MARKETS_BOOLS
#define VOK_MARKETS_BOOLS
/// Eight bools (bytes of 0 or 1) for each byte of mask bits, bit k to byte k.
inline constexpr auto kBools = [] {
    std::array<std::uint64_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b)
        for (unsigned k = 0; k < 8; ++k) t[b] |= std::uint64_t{(b >> k) & 1U} << (8 * k);
    return t;
}();
#endif
}  // namespace vok::detail

HWY_BEFORE_NAMESPACE();
namespace vok::detail {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

void IsOpenKernel(const MarketData& m, const Instant* t, bool* out, std::size_t count) {
#if HWY_TARGET == HWY_SCALAR
    // One lane holds no 32-bit halves: the long way.
    for (std::size_t i = 0; i < count; ++i) out[i] = isOpenAt(m, t[i]);
#else
    const hn::ScalableTag<std::int64_t> di;
    const hn::RebindToUnsigned<decltype(di)> du;
    const hn::RebindToFloat<decltype(di)> df;
    const hn::Repartition<std::uint32_t, decltype(di)> d32;
    constexpr Instant kLow = -(kDayShift - 1) * kNanosPerDay;
    constexpr Instant kLast = std::numeric_limits<Instant>::max() - 1;
    const std::size_t N = hn::Lanes(di);
    const auto* words = reinterpret_cast<const std::int64_t*>(m.flat.get());
    const auto low = hn::Set(di, kLow);
    const auto day = hn::Set(di, kNanosPerDay);
    const auto dayLo = hn::BitCast(d32, hn::Set(du, static_cast<std::uint32_t>(kNanosPerDay)));
    const auto dayHi = hn::BitCast(d32, hn::Set(du, static_cast<std::uint64_t>(kNanosPerDay) >> 32));
    const auto one = hn::Set(di, 1);
    std::size_t i = 0;
    for (; i + N <= count; i += N) {
        const auto x = hn::Min(hn::Max(hn::LoadU(di, t + i), low), hn::Set(di, kLast));
        const auto u = hn::Sub(x, low);  // wraps above int64 as it should: read unsigned below
        const auto xd = hn::Sub(hn::ConvertTo(df, x), hn::Set(df, static_cast<double>(kLow)));
        auto index = hn::ConvertTo(di, hn::Floor(hn::Mul(xd, hn::Set(df, 1.0 / kNanosPerDay))));
        // index * day exactly, from the halves of day (index < 2^18).
        const auto idx32 = hn::BitCast(d32, index);
        const auto product = hn::Add(
            hn::BitCast(di, hn::MulEven(idx32, dayLo)),
            hn::ShiftLeft<32>(hn::BitCast(di, hn::MulEven(idx32, dayHi))));
        auto r = hn::Sub(u, product);
        const auto under = r < hn::Zero(di);
        index = hn::IfThenElse(under, hn::Sub(index, one), index);
        r = hn::IfThenElse(under, hn::Add(r, day), r);
        const auto over = r > hn::Sub(day, one);
        index = hn::IfThenElse(over, hn::Add(index, one), index);
        r = hn::IfThenElse(over, hn::Sub(r, day), r);
        const auto minute = hn::ConvertTo(
            di, hn::Floor(hn::Div(hn::ConvertTo(df, r), hn::Set(df, double(kNanosPerMinute)))));
        const auto word = hn::GatherIndex(di, words, hn::Add(index, one));
        if (!hn::AllTrue(di, word < hn::Zero(di))) {  // bit 63: the day is held
            for (std::size_t k = 0; k < N; ++k) out[i + k] = isOpenAt(m, t[i + k]);
            continue;
        }
        const auto w = hn::BitCast(du, word);
        const auto field = hn::Set(du, kNoMinute);
        const auto at = [&](auto shifted) {
            return hn::VecFromMask(di, hn::Not(hn::BitCast(di, hn::And(shifted, field)) > minute));
        };
        // Each event at or before the minute counts -1, the open start of the day -1 too; the
        // parity is the count's.
        const auto n = hn::Add(
            hn::Add(hn::Add(at(w), at(hn::ShiftRight<12>(w))),
                    hn::Add(at(hn::ShiftRight<24>(w)), at(hn::ShiftRight<36>(w)))),
            hn::Neg(hn::BitCast(di, hn::And(hn::ShiftRight<48>(w), hn::Set(du, 1)))));
        std::uint8_t bits[8] = {};
        hn::StoreMaskBits(di, hn::And(n, one) == one, bits);
        if (N <= 8) {
            std::memcpy(out + i, &kBools[bits[0]], N);
        } else {
            for (std::size_t k = 0; k < N; ++k) out[i + k] = (bits[k / 8] >> (k % 8)) & 1U;
        }
    }
    for (; i < count; ++i) out[i] = isOpenAt(m, t[i]);
#endif
}

}  // namespace HWY_NAMESPACE
}  // namespace vok::detail
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace vok {
namespace detail {
HWY_EXPORT(IsOpenKernel);
}  // namespace detail

CalendarStatus Market::isOpen(std::span<const Instant> t, std::span<bool> out) const {
    if (t.size() != out.size()) return {CalendarError::SizeMismatch, 0};
    HWY_DYNAMIC_DISPATCH(detail::IsOpenKernel)(*data_, t.data(), out.data(), t.size());
    return {};
}

}  // namespace vok
#endif  // HWY_ONCE
