// Batch forms of the calendar routines (the decomposition's is decompose_batch.cpp).
//
// Counting, the business-day test and offsets on a calendar without holidays run as SIMD
// kernels, compiled for every target Highway knows and picked at run
// time for the machine (down to its portable scalar target). A vector holding any date outside
// the range is redone by the scalar routines, so errors and fillers are theirs. Other offsets
// roll and step per element: they run the scalar routine in a plain loop.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "calendars_batch.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "calendar_scalar.h"

HWY_BEFORE_NAMESPACE();
namespace vok::detail {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using DI = hn::ScalableTag<std::int32_t>;
using VI = hn::Vec<DI>;

// floor(v / C) for 0 <= v < 2^18: the float quotient of v + 1/2 lies at least 1/(2C) from
// any whole number, farther than its rounding error, so truncation is exact.
template <std::int32_t C>
HWY_INLINE VI DivSmall(VI v) {
    const DI di;
    const hn::Rebind<float, DI> df;
    const auto q = hn::MulAdd(hn::ConvertTo(df, v), hn::Set(df, 1.0f / C), hn::Set(df, 0.5f / C));
    return hn::ConvertTo(di, q);
}

// floor(v / C) for 0 <= v < 2^23: the float quotient is at most one off; the remainder
// corrects it.
template <std::int32_t C>
HWY_INLINE VI DivLarge(VI v) {
    const DI di;
    const hn::Rebind<float, DI> df;
    VI q = hn::ConvertTo(di, hn::Mul(hn::ConvertTo(df, v), hn::Set(df, 1.0f / C)));
    const VI r = hn::Sub(v, hn::Mul(q, hn::Set(di, C)));
    q = hn::IfThenElse(r < hn::Zero(di), hn::Sub(q, hn::Set(di, 1)), q);
    q = hn::IfThenElse(r > hn::Set(di, C - 1), hn::Add(q, hn::Set(di, 1)), q);
    return q;
}

// #{values < v} for every lane, as RankIndex::rank.
HWY_INLINE VI Rank(const RankIndex& r, VI v) {
    const DI di;
    if (r.block.empty()) return hn::Zero(di);
    const auto* blocks = reinterpret_cast<const std::int32_t*>(r.block.data());
    const auto lastBlock = static_cast<std::int32_t>(r.block.size() - 2);
    const VI rel = hn::Sub(v, hn::Set(di, r.base));
    const auto below = rel < hn::Zero(di);
    VI b = hn::ShiftRight<kBlockShift>(hn::Max(rel, hn::Zero(di)));
    const auto beyond = b > hn::Set(di, lastBlock);
    b = hn::Min(b, hn::Set(di, lastBlock));
    VI lo = hn::GatherIndex(di, blocks, b);
    VI n = hn::Sub(hn::GatherIndex(di, blocks, hn::Add(b, hn::Set(di, 1))), lo);
    const VI one = hn::Set(di, 1);
    for (std::uint32_t s = 0; s < r.steps; ++s) {
        const VI half = hn::ShiftRight<1>(n);
        const VI probe = hn::GatherIndex(di, r.values.data(), hn::Add(lo, half));
        const auto less = hn::And(probe<v, n> hn::Zero(di));
        lo = hn::IfThenElse(less, hn::Add(lo, hn::Add(half, one)), lo);
        n = hn::IfThenElse(less, hn::Sub(n, hn::Add(half, one)), half);
    }
    lo = hn::IfThenElse(beyond, hn::Set(di, static_cast<std::int32_t>(r.size())), lo);
    return hn::IfThenZeroElse(below, lo);
}

// The weekday offset from Monday, 0..6, and whole weeks of x.
struct WeekSplit {
    VI weeks;
    VI r;
};
HWY_INLINE WeekSplit SplitWeeks(VI x) {
    const DI di;
    const VI weeks = DivLarge<7>(x);
    return {weeks, hn::Sub(x, hn::Mul(weeks, hn::Set(di, 7)))};
}

// A 3-bit field of a packed table, for each lane's index.
HWY_INLINE VI Field3(std::uint32_t packed, VI index) {
    const DI di;
    const hn::RebindToUnsigned<DI> du;
    const auto shift = hn::BitCast(du, hn::Mul(index, hn::Set(di, 3)));
    return hn::BitCast(di, hn::And(hn::Set(du, packed) >> shift, hn::Set(du, 7)));
}

// Business days before x, from the expansion's bits: the count before x's word and the set
// bits below x in it.
HWY_INLINE VI BusinessBefore(const Expansion& c, VI x) {
    const DI di;
    const hn::RebindToUnsigned<DI> du;
    const VI o = hn::Sub(x, hn::Set(di, c.xLo));
    const VI word = hn::ShiftRight<5>(o);
    const auto bit = hn::BitCast(du, hn::And(o, hn::Set(di, 31)));
    const VI before = hn::GatherIndex(di, c.bitsBefore.data(), word);
    const auto bits = hn::BitCast(
        du, hn::GatherIndex(di, reinterpret_cast<const std::int32_t*>(c.dayBits.data()), word));
    const auto below = hn::Sub(hn::Shl(hn::Set(du, 1), bit), hn::Set(du, 1));
    return hn::Add(before, hn::BitCast(di, hn::PopulationCount(hn::And(bits, below))));
}

// Lanes whose date lies where the expansion answers without the scalar checks.
HWY_INLINE auto InFast(const Expansion& e, VI date) {
    const DI di;
    return hn::And(hn::Not(date < hn::Set(di, e.fastLo)), hn::Not(date > hn::Set(di, e.fastHi)));
}

// Lanes whose date is in the range.
HWY_INLINE auto InRange(VI date) {
    const DI di;
    const hn::RebindToUnsigned<DI> du;
    // One unsigned comparison: a date before the first wraps far beyond the last.
    const auto offset =
        hn::Sub(hn::BitCast(du, date), hn::Set(du, static_cast<std::uint32_t>(kFirstCalendarDate)));
    const auto span = static_cast<std::uint32_t>(kLastCalendarDate - kFirstCalendarDate);
    return hn::RebindMask(di, hn::Not(offset > hn::Set(du, span)));
}

// Runs `vector` over whole vectors whose lanes all pass `ok`, and `scalar(i)` for every
// other element; returns the first scalar error.
// A scalar call may grow the calendar's expansion: `refresh` takes up the new one.
template <class Vector, class Scalar, class Refresh>
HWY_INLINE CalendarStatus ForEachVector(std::size_t count, Vector&& vector, Scalar&& scalar,
                                        Refresh&& refresh) {
    const DI di;
    const std::size_t lanes = hn::Lanes(di);
    CalendarStatus status;
    const auto note = [&](std::size_t i, CalendarError e) {
        if (e != CalendarError::None && status.error == CalendarError::None) status = {e, i};
    };
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes)
        if (!vector(i)) {
            for (std::size_t k = i; k < i + lanes; ++k) note(k, scalar(k));
            refresh();
        }
    for (; i < count; ++i) note(i, scalar(i));
    return status;
}

// businessDayCount of each pair, or with `bothEnds` networkDays: both ends counted and the
// sign that of the span.
CalendarStatus PairKernel(const CalendarData& c, const StandardDate* firsts,
                          const StandardDate* seconds, bool bothEnds, std::int32_t* out,
                          std::size_t count) {
    const DI di;
    const Expansion* e = &c.any();
    return ForEachVector(
        count,
        [&](std::size_t i) {
            const VI a = hn::LoadU(di, firsts + i);
            const VI b = hn::LoadU(di, seconds + i);
            if (!hn::AllTrue(di, hn::And(InFast(*e, a), InFast(*e, b)))) return false;
            const VI origin = hn::Set(di, kOrigin);
            const VI lo = hn::Sub(bothEnds ? hn::Min(a, b) : a, origin);
            const VI hi = hn::Sub(bothEnds ? hn::Add(hn::Max(a, b), hn::Set(di, 1)) : b, origin);
            const VI days = hn::Sub(BusinessBefore(*e, hi), BusinessBefore(*e, lo));
            const auto negate = bothEnds ? a > b : hn::FirstN(di, 0);  // no lane
            hn::StoreU(hn::IfThenElse(negate, hn::Neg(days), days), di, out + i);
            return true;
        },
        [&](std::size_t i) {
            const CalendarResult<std::int32_t> r = bothEnds
                                                       ? networkDaysOf(firsts[i], seconds[i], c)
                                                       : countOf(firsts[i], seconds[i], c);
            out[i] = r.value_or(0);
            return r.error();
        },
        [&] { e = &c.now(); });
}

CalendarStatus IsBusinessKernel(const CalendarData& c, const StandardDate* dates, bool* out,
                                std::size_t count) {
    const DI di;
    const hn::Rebind<std::uint8_t, DI> d8;
    const Expansion* e = &c.any();
    return ForEachVector(
        count,
        [&](std::size_t i) {
            const VI d = hn::LoadU(di, dates + i);
            if (!hn::AllTrue(di, InFast(*e, d))) return false;
            const hn::RebindToUnsigned<DI> du;
            const VI o = hn::Sub(d, hn::Set(di, e->xLo + kOrigin));
            const auto bits = hn::BitCast(
                du, hn::GatherIndex(di, reinterpret_cast<const std::int32_t*>(e->dayBits.data()),
                                    hn::ShiftRight<5>(o)));
            const auto bit = hn::BitCast(du, hn::And(o, hn::Set(di, 31)));
            const VI business = hn::BitCast(di, hn::And(hn::Shr(bits, bit), hn::Set(du, 1)));
            // bool holds 0 or 1 in one byte.
            hn::StoreU(hn::DemoteTo(d8, business), d8, reinterpret_cast<std::uint8_t*>(out + i));
            return true;
        },
        [&](std::size_t i) {
            const CalendarResult<bool> r = isBusinessDayOf(dates[i], c);
            out[i] = r.value_or(false);
            return r.error();
        },
        [&] { e = &c.now(); });
}

// businessDayOffset for a calendar without holidays, whose business days are its mask days:
// week arithmetic alone. A vector with a roll that needs the month, or a result that may fall
// past either end, goes the general way.
CalendarStatus OffsetByWeeksKernel(const CalendarData& data, const StandardDate* dates,
                                   const std::int32_t* offsets, BusinessDayRoll roll,
                                   StandardDate* out, std::size_t count) {
    const DI di;
    const Expansion& c = data.whole();
    const hn::Rebind<float, DI> df;
    const bool backward = roll == BusinessDayRoll::Backward;
    const bool rolls = backward || roll == BusinessDayRoll::Forward;
    const VI perWeek = hn::Set(di, c.perWeek);
    const VI one = hn::Set(di, 1);
    return ForEachVector(
        count,
        [&](std::size_t i) {
            const VI d = hn::LoadU(di, dates + i);
            const VI by = hn::LoadU(di, offsets + i);
            // Offsets this small keep every sum below far from overflow.
            const auto small = hn::And(by > hn::Set(di, -(1 << 24)), hn::Set(di, 1 << 24) > by);
            if (!hn::AllTrue(di, hn::And(InRange(d), small))) return false;
            const WeekSplit w = SplitWeeks(hn::Sub(d, hn::Set(di, kOrigin)));
            const VI before = Field3(c.beforePacked, w.r);
            const auto offMask = before == Field3(c.beforePacked, hn::Add(w.r, one));
            if (!rolls && !hn::AllFalse(di, offMask)) return false;
            // Mask days before the date: the number of the next one on or after it.
            VI k = hn::Add(hn::Mul(w.weeks, perWeek), before);
            if (backward) k = hn::Sub(k, hn::IfThenElseZero(offMask, one));
            const VI t = hn::Add(k, by);
            const auto inside = hn::And(t > hn::Set(di, -1), hn::Set(di, c.kHi) > t);
            if (!hn::AllTrue(di, inside)) return false;
            // t < 2^22 is exact as a float; the truncated quotient is at most one off.
            VI q = hn::ConvertTo(di, hn::Mul(hn::ConvertTo(df, t),
                                             hn::Set(df, 1.0f / static_cast<float>(c.perWeek))));
            VI j = hn::Sub(t, hn::Mul(q, perWeek));
            const auto low = j < hn::Zero(di);
            q = hn::IfThenElse(low, hn::Sub(q, one), q);
            j = hn::IfThenElse(low, hn::Add(j, perWeek), j);
            const auto high = hn::Not(perWeek > j);
            q = hn::IfThenElse(high, hn::Add(q, one), q);
            j = hn::IfThenElse(high, hn::Sub(j, perWeek), j);
            const VI day = hn::Add(hn::Mul(q, hn::Set(di, 7)), Field3(c.nthPacked, j));
            hn::StoreU(hn::Add(day, hn::Set(di, kOrigin)), di, out + i);
            return true;
        },
        [&](std::size_t i) {
            const CalendarResult<StandardDate> r = offsetOf(dates[i], offsets[i], roll, data);
            out[i] = r.value_or(kNotADate);
            return r.error();
        },
        [] {});
}

// t = q * perWeek + j with 0 <= j < perWeek, for 0 <= t < 2^22: the truncated float quotient
// is at most one off, and the remainder mends it.
struct PerWeekSplit {
    VI q;
    VI j;
};
HWY_INLINE PerWeekSplit SplitPerWeek(VI t, VI perWeek, hn::Vec<hn::Rebind<float, DI>> inverse) {
    const DI di;
    const hn::Rebind<float, DI> df;
    const VI one = hn::Set(di, 1);
    VI q = hn::ConvertTo(di, hn::Mul(hn::ConvertTo(df, t), inverse));
    VI j = hn::Sub(t, hn::Mul(q, perWeek));
    const auto low = j < hn::Zero(di);
    q = hn::IfThenElse(low, hn::Sub(q, one), q);
    j = hn::IfThenElse(low, hn::Add(j, perWeek), j);
    const auto high = hn::Not(perWeek > j);
    q = hn::IfThenElse(high, hn::Add(q, one), q);
    j = hn::IfThenElse(high, hn::Sub(j, perWeek), j);
    return {q, j};
}

// businessDayOffset on a calendar with holidays and no business days off its mask: the
// business day number of the date (rolled forward or backward), plus the offset, and back to
// a day through the gaps' index, all by gathers into the expansion's indexes. A vector with a
// date or a result where the expansion does not answer alone, a day to roll the month's way
// (or to refuse), or an expansion with extra business days goes the scalar way.
CalendarStatus OffsetKernel(const CalendarData& data, const StandardDate* dates,
                            const std::int32_t* offsets, BusinessDayRoll roll, StandardDate* out,
                            std::size_t count) {
    const DI di;
    const hn::Rebind<float, DI> df;
    const bool backward = roll == BusinessDayRoll::Backward;
    const bool rolls = backward || roll == BusinessDayRoll::Forward;
    const VI one = hn::Set(di, 1);
    const VI origin = hn::Set(di, kOrigin);
    const Expansion* e = &data.any();
    return ForEachVector(
        count,
        [&](std::size_t i) {
            if (e->extra.size() != 0) return false;
            const VI d = hn::LoadU(di, dates + i);
            const VI by = hn::LoadU(di, offsets + i);
            // Offsets this small keep every sum below far from overflow.
            const auto small = hn::And(by > hn::Set(di, -(1 << 24)), hn::Set(di, 1 << 24) > by);
            if (!hn::AllTrue(di, hn::And(InFast(*e, d), small))) return false;
            const VI perWeek = hn::Set(di, e->perWeek);
            const WeekSplit w = SplitWeeks(hn::Sub(d, origin));
            const VI before = Field3(e->beforePacked, w.r);
            const VI rank = Rank(e->holidays, d);
            // Holidays lie on mask days only.
            const auto off = hn::Or(before == Field3(e->beforePacked, hn::Add(w.r, one)),
                                    hn::GatherIndex(di, e->holidays.values.data(), rank) == d);
            if (!rolls && !hn::AllFalse(di, off)) return false;
            // Business days before the date: the number of the next one on or after it.
            VI k = hn::Sub(hn::Add(hn::Mul(w.weeks, perWeek), before), rank);
            if (backward) k = hn::Sub(k, hn::IfThenElseZero(off, one));
            const VI t = hn::Add(k, by);
            if (!hn::AllTrue(di, hn::And(hn::Not(t < hn::Set(di, e->kLo)),
                                         t < hn::Set(di, e->kHi))))
                return false;
            // Business day t is mask day t + #{g_i <= t} (calendar_core.h); t >= kLo >= 0.
            const PerWeekSplit m =
                SplitPerWeek(hn::Add(t, Rank(e->gaps, hn::Add(t, one))), perWeek,
                             hn::Set(df, 1.0f / static_cast<float>(e->perWeek)));
            const VI result = hn::Add(
                hn::Add(hn::Mul(m.q, hn::Set(di, 7)), Field3(e->nthPacked, m.j)), origin);
            if (!hn::AllTrue(di, InFast(*e, result))) return false;
            hn::StoreU(result, di, out + i);
            return true;
        },
        [&](std::size_t i) {
            const CalendarResult<StandardDate> r = offsetOf(dates[i], offsets[i], roll, data);
            out[i] = r.value_or(kNotADate);
            return r.error();
        },
        [&] { e = &data.now(); });
}

}  // namespace HWY_NAMESPACE
}  // namespace vok::detail
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace vok {

namespace detail {

HWY_EXPORT(PairKernel);
HWY_EXPORT(IsBusinessKernel);
HWY_EXPORT(OffsetByWeeksKernel);
HWY_EXPORT(OffsetKernel);

namespace {

constexpr CalendarStatus kSizeMismatch{CalendarError::SizeMismatch, 0};

// The scalar routine over every element, for the routines without a kernel.
template <class Routine>
CalendarStatus eachElement(std::size_t count, Routine&& routine) {
    CalendarStatus status;
    for (std::size_t i = 0; i < count; ++i) {
        const CalendarError e = routine(i);
        if (e != CalendarError::None && status.error == CalendarError::None) status = {e, i};
    }
    return status;
}

}  // namespace

}  // namespace detail

using detail::CalendarData;

CalendarStatus isBusinessDay(std::span<const StandardDate> dates, const BusinessCalendar& cal,
                             std::span<bool> out) noexcept {
    if (out.size() != dates.size()) return detail::kSizeMismatch;
    return HWY_DYNAMIC_DISPATCH(detail::IsBusinessKernel)(CalendarData::of(cal), dates.data(),
                                                          out.data(), dates.size());
}

CalendarStatus businessDayCount(std::span<const StandardDate> begins,
                                std::span<const StandardDate> ends, const BusinessCalendar& cal,
                                std::span<std::int32_t> out) noexcept {
    if (ends.size() != begins.size() || out.size() != begins.size()) return detail::kSizeMismatch;
    return HWY_DYNAMIC_DISPATCH(detail::PairKernel)(CalendarData::of(cal), begins.data(),
                                                    ends.data(), false, out.data(), begins.size());
}

CalendarStatus networkDays(std::span<const StandardDate> starts, std::span<const StandardDate> ends,
                           const BusinessCalendar& cal, std::span<std::int32_t> out) noexcept {
    if (ends.size() != starts.size() || out.size() != starts.size()) return detail::kSizeMismatch;
    return HWY_DYNAMIC_DISPATCH(detail::PairKernel)(CalendarData::of(cal), starts.data(),
                                                    ends.data(), true, out.data(), starts.size());
}

CalendarStatus businessDayOffset(std::span<const StandardDate> dates,
                                 std::span<const std::int32_t> offsets, BusinessDayRoll roll,
                                 const BusinessCalendar& cal,
                                 std::span<StandardDate> out) noexcept {
    if (offsets.size() != dates.size() || out.size() != dates.size()) return detail::kSizeMismatch;
    const CalendarData& c = CalendarData::of(cal);
    const bool knownRoll =
        static_cast<unsigned>(roll) <= static_cast<unsigned>(BusinessDayRoll::Unadjusted);
    const detail::Expansion& e = c.any();
    if (e.full() && e.holidays.size() == 0 && e.extra.size() == 0 &&
        c.policy != ReachPolicy::Raise && knownRoll)
        return HWY_DYNAMIC_DISPATCH(detail::OffsetByWeeksKernel)(c, dates.data(), offsets.data(),
                                                                 roll, out.data(), dates.size());
    if (knownRoll)
        return HWY_DYNAMIC_DISPATCH(detail::OffsetKernel)(c, dates.data(), offsets.data(), roll,
                                                          out.data(), dates.size());
    return detail::eachElement(dates.size(), [&](std::size_t i) {
        const CalendarResult<StandardDate> r = detail::offsetOf(dates[i], offsets[i], roll, c);
        out[i] = r.value_or(kNotADate);
        return r.error();
    });
}

CalendarStatus workday(std::span<const StandardDate> starts, std::span<const std::int32_t> offsets,
                       const BusinessCalendar& cal, std::span<StandardDate> out) noexcept {
    if (offsets.size() != starts.size() || out.size() != starts.size())
        return detail::kSizeMismatch;
    const CalendarData& c = CalendarData::of(cal);
    return detail::eachElement(starts.size(), [&](std::size_t i) {
        const CalendarResult<StandardDate> r = detail::workdayOf(starts[i], offsets[i], c);
        out[i] = r.value_or(kNotADate);
        return r.error();
    });
}

}  // namespace vok
#endif  // HWY_ONCE
