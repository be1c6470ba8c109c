// The conversions every batch call runs over its arrays: numpy's int64 days and offsets to
// the toolbox's 32-bit ones, and its results back. They run in the toolbox's SIMD mechanism
// (Highway, compiled for every target it knows and picked for the machine at run time), so a
// batch call costs little more than the toolbox's own batch form.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "convert.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "arguments.h"
#include "epoch.h"

HWY_BEFORE_NAMESPACE();
namespace vokpy {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D64 = hn::ScalableTag<std::int64_t>;
using D32 = hn::Rebind<std::int32_t, D64>;
using DU32 = hn::Rebind<std::uint32_t, D64>;

/// A vector of int64 already within int32 as int32 (Highway 1.0 has no signed demotion).
HWY_INLINE hn::Vec<D32> Narrow(hn::Vec<D64> v) {
    const hn::RebindToUnsigned<D64> du64;
    return hn::BitCast(D32(), hn::TruncateTo(DU32(), hn::BitCast(du64, v)));
}

void ToStandardDates(const std::int64_t* in, std::size_t n, std::int64_t day0,
                     StandardDate* out) {
    const D64 d;
    const std::size_t lanes = hn::Lanes(d);
    const auto lo = hn::Set(d, std::numeric_limits<StandardDate>::min() + 1 - day0);
    const auto hi = hn::Set(d, std::numeric_limits<StandardDate>::max() - day0);
    const auto shift = hn::Set(d, day0);
    const auto nat = hn::Set(d, epoch::kNaT);
    const auto notADate = hn::Set(d, vok::kNotADate);
    std::size_t i = 0;
    for (; i + lanes <= n; i += lanes) {
        const auto v = hn::LoadU(d, in + i);
        const auto date = hn::Add(hn::Min(hn::Max(v, lo), hi), shift);
        hn::StoreU(Narrow(hn::IfThenElse(hn::Eq(v, nat), notADate, date)), D32(), out + i);
    }
    for (; i < n; ++i) out[i] = epoch::toStandardDate(in[i], day0);
}

void ToOffsets(const std::int64_t* in, std::size_t n, std::int32_t* out) {
    const D64 d;
    const std::size_t lanes = hn::Lanes(d);
    // Held at the 32-bit limit an offset still lands beyond year 9999, and is reported so.
    const auto lo = hn::Set(d, -std::int64_t{INT32_MAX});
    const auto hi = hn::Set(d, std::int64_t{INT32_MAX});
    std::size_t i = 0;
    for (; i + lanes <= n; i += lanes)
        hn::StoreU(Narrow(hn::Min(hn::Max(hn::LoadU(d, in + i), lo), hi)), D32(), out + i);
    for (; i < n; ++i)
        out[i] = static_cast<std::int32_t>(std::clamp<std::int64_t>(in[i], -INT32_MAX, INT32_MAX));
}

void Widen(const std::int32_t* in, std::size_t n, std::int64_t* out) {
    const D64 d;
    const std::size_t lanes = hn::Lanes(d);
    std::size_t i = 0;
    for (; i + lanes <= n; i += lanes) hn::StoreU(hn::PromoteTo(d, hn::LoadU(D32(), in + i)), d, out + i);
    for (; i < n; ++i) out[i] = in[i];
}

void ToUnixDays(const StandardDate* in, std::size_t n, std::int64_t* out) {
    const D64 d;
    const std::size_t lanes = hn::Lanes(d);
    const auto shift = hn::Set(d, -epoch::kUnixDay0);
    const auto nat = hn::Set(d, epoch::kNaT);
    const auto notADate = hn::Set(d, vok::kNotADate);
    std::size_t i = 0;
    for (; i + lanes <= n; i += lanes) {
        const auto v = hn::PromoteTo(d, hn::LoadU(D32(), in + i));
        hn::StoreU(hn::IfThenElse(hn::Eq(v, notADate), nat, hn::Add(v, shift)), d, out + i);
    }
    for (; i < n; ++i) out[i] = epoch::toUnixDays(in[i]);
}

}  // namespace HWY_NAMESPACE
}  // namespace vokpy
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace vokpy {

HWY_EXPORT(ToStandardDates);
HWY_EXPORT(ToOffsets);
HWY_EXPORT(Widen);
HWY_EXPORT(ToUnixDays);

void toStandardDates(const Column& days, std::size_t first, std::size_t n, StandardDate* out,
                     std::int64_t day0) noexcept {
    if (days.constant) {
        std::fill_n(out, n, epoch::toStandardDate(days.data[0], day0));
        return;
    }
    HWY_DYNAMIC_DISPATCH(ToStandardDates)(days.data + first, n, day0, out);
}

void toOffsets(const Column& offsets, std::size_t first, std::size_t n,
               std::int32_t* out) noexcept {
    if (offsets.constant) {
        std::fill_n(out, n,
                    static_cast<std::int32_t>(
                        std::clamp<std::int64_t>(offsets.data[0], -INT32_MAX, INT32_MAX)));
        return;
    }
    HWY_DYNAMIC_DISPATCH(ToOffsets)(offsets.data + first, n, out);
}

void widen(const std::int32_t* in, std::size_t n, std::int64_t* out) noexcept {
    HWY_DYNAMIC_DISPATCH(Widen)(in, n, out);
}

void toDaysSince1970(const StandardDate* in, std::size_t n, std::int64_t* out) noexcept {
    HWY_DYNAMIC_DISPATCH(ToUnixDays)(in, n, out);
}

}  // namespace vokpy
#endif
