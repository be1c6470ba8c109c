// The batch decomposition: year, month, day, weekday and day of the year of many dates.
//
// A SIMD kernel compiled for every target Highway knows and picked at run time, in integer
// multiplications and shifts (after Neri and Schneider, "Euclidean affine functions and their
// application to calendar algorithms", 2022, as rt::civilDayOfModern), with one float
// product where a quotient needs more than a 32-bit product can hold. Every constant below
// is checked on every day of the range by the tests, on every target. A vector holding any
// date outside the range is redone by the scalar routine, so errors and fillers are its.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "decompose_batch.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "calendar_scalar.h"

HWY_BEFORE_NAMESPACE();
namespace vok::detail {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using DI = hn::ScalableTag<std::int32_t>;
using DU = hn::RebindToUnsigned<DI>;
using DF = hn::Rebind<float, DI>;
using VU = hn::Vec<DU>;
using VF = hn::Vec<DF>;

// Where each column starts, null for a column not asked for (an empty span may still point
// somewhere); held apart from the spans, whose stores might otherwise be taken to overwrite
// them.
struct Starts {
    std::int16_t* years;
    std::uint8_t* months;
    std::uint8_t* days;
    std::uint8_t* weekdays;
    std::int16_t* daysOfYear;
};

// The register barriers are GCC's: clang does not take a vector operand that it keeps in
// memory (as it does under the sanitizers).
#if (HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL || HWY_TARGET == HWY_AVX2 || \
     HWY_TARGET == HWY_SSE4 || HWY_TARGET == HWY_SSSE3) &&                              \
    HWY_COMPILER_GCC_ACTUAL
#define VOK_DECOMPOSE_X86 1
#endif

// A constant, held in a register for the whole loop (or, with 16 registers, spilled once
// and read as an operand): without this the compiler folds each use into a broadcast from
// memory or builds it anew on every pass.
template <class V>
HWY_INLINE V Pinned(V v) {
#ifdef VOK_DECOMPOSE_X86
    asm("" : "+v"(v.raw));
#endif
    return v;
}

// Whole numbers below 2^16 (or 2^8) in 32-bit lanes, stored in 16 (8) bits. On AVX-512 one
// vpmovdw (vpmovdb) each, its result kept in a register so that it is not folded into the
// store form, which is slow on some processors. On AVX2 one shuffle gathers the low bytes of
// each half and one permutation joins the halves; the shuffles are the callers' constants.
struct Narrow {
#if HWY_TARGET == HWY_AVX2
    __m256i bytes16, bytes8, join8;
    HWY_INLINE Narrow()
        : bytes16(Pinned(VU{_mm256_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, -1, -1, -1, -1, -1, -1,
                                             -1, -1, 0, 1, 4, 5, 8, 9, 12, 13, -1, -1, -1, -1,
                                             -1, -1, -1, -1)})
                      .raw),
          bytes8(Pinned(VU{_mm256_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                            -1, -1, 0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1,
                                            -1, -1, -1, -1)})
                     .raw),
          join8(Pinned(VU{_mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7)}).raw) {}
#endif
    HWY_INLINE void to16(VU v, std::int16_t* to) const {
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
        __m256i r = _mm512_cvtepi32_epi16(v.raw);
#ifdef VOK_DECOMPOSE_X86
        asm("" : "+v"(r));
#endif
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), r);
#elif HWY_TARGET == HWY_AVX2
        const __m256i r = _mm256_permute4x64_epi64(_mm256_shuffle_epi8(v.raw, bytes16), 0x08);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm256_castsi256_si128(r));
#else
        const hn::Rebind<std::uint16_t, DU> d16;
        hn::StoreU(hn::TruncateTo(d16, v), d16, reinterpret_cast<std::uint16_t*>(to));
#endif
    }
    HWY_INLINE void to8(VU v, std::uint8_t* to) const {
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
        __m128i r = _mm512_cvtepi32_epi8(v.raw);
#ifdef VOK_DECOMPOSE_X86
        asm("" : "+v"(r));
#endif
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), r);
#elif HWY_TARGET == HWY_AVX2
        const __m256i r = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(v.raw, bytes8), join8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to), _mm256_castsi256_si128(r));
#else
        const hn::Rebind<std::uint8_t, DU> d8;
        hn::StoreU(hn::TruncateTo(d8, v), d8, to);
#endif
    }
};

// The whole part of a float of at most 2^24, truncated in one instruction: Highway's
// ConvertTo also mends results beyond the int32 range, which cannot arise here.
HWY_INLINE VU Truncate(VF v) {
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
    return VU{_mm512_cvttps_epi32(v.raw)};
#elif HWY_TARGET == HWY_AVX2
    return VU{_mm256_cvttps_epi32(v.raw)};
#elif HWY_TARGET == HWY_SSE4 || HWY_TARGET == HWY_SSSE3
    return VU{_mm_cvttps_epi32(v.raw)};
#else
    return hn::BitCast(DU(), hn::ConvertTo(DI(), v));
#endif
}

HWY_INLINE VF ToFloat(VU v) {
    return hn::ConvertTo(DF(), hn::BitCast(DI(), v));
}

// floor((md mod 2^16) / 2141) as (md mod 2^16) * 61 >> 17, exact for the values md takes:
// with 16-bit lanes one product of the low halves (the high half holds the month, whose
// product is 0), else masked and multiplied. `mul` holds 61 in both halves.
HWY_INLINE VU DayOfMonth0(VU md, [[maybe_unused]] VU mul) {
#if HWY_TARGET == HWY_SCALAR
    return hn::ShiftRight<17>(hn::Mul(hn::And(md, hn::Set(DU(), 0xFFFF)), hn::Set(DU(), 61)));
#else
    const hn::Repartition<std::uint16_t, DU> d16;
    return hn::ShiftRight<1>(
        hn::BitCast(DU(), hn::MulHigh(hn::BitCast(d16, md), hn::BitCast(d16, mul))));
#endif
}

// Whole vectors from `i` on while every lane holds a date of the range; returns where it
// stopped: `count` rounded down to whole vectors, or the first vector with a date outside.
// kCivil: any of year, month, day and day of the year is asked for; kWeekday: the weekday.
template <bool kCivil, bool kWeekday>
HWY_NOINLINE std::size_t DecomposeRun(const StandardDate* HWY_RESTRICT dates, std::size_t i,
                                      std::size_t count, const Starts& out) {
    const DU du;
    const std::size_t lanes = hn::Lanes(du);
    // In locals: the stores could otherwise be taken to change `out`.
    std::int16_t* const years = out.years;
    std::uint8_t* const months = out.months;
    std::uint8_t* const days = out.days;
    std::uint8_t* const weekdays = out.weekdays;
    std::int16_t* const daysOfYear = out.daysOfYear;
    const Narrow narrow;
    const auto u = [](std::uint32_t c) { return Pinned(hn::Set(DU(), c)); };
    const auto f = [](float c) { return Pinned(hn::Set(DF(), c)); };

    // Days from the first of the range: one unsigned comparison tests both ends.
    const VU first = u(static_cast<std::uint32_t>(kFirstCalendarDate));
    const VU span = u(static_cast<std::uint32_t>(kLastCalendarDate - kFirstCalendarDate));
    // n = days from 1 March of year 0 (the first of the range is day 306); 4n + 3 counts
    // quarter days, so that centuries of 36524.25 days split it exactly.
    const VU quarterStart = u(4 * 306 + 3);
    const VF perCentury = f(1.0f / 146097);  // its truncated product is exact below 2^24
    const VU centuryQuarters = u(146097);
    const VU three = u(3);
    // Year of the century: floor((4y + 3) / 1461) for a day y < 36525 of the century.
    const VU yearMul = u(91867);
    const VU yearAdd = u(73728);
    const VU fourYears = u(1461);
    // Month (3 = March ... 14 = February) in the high half, the day's 2141ths in the low.
    const VU monthMul = u(2141);
    const VU monthAdd = u(197913);
    const VU dayMul = u(61 * 0x10001);  // floor(x / 2141) = x * 61 >> 17 for those x
    const VU one = u(1);
    const VU lastOfDecember = u(305);  // a day of the March year after it: January, February
    const VU twelve = u(12);
    const VU hundred = u(100);
    const VU leapBits = u(3);
    const VU centuryLeapBits = u(15);
    const VU march1 = u(60);  // days of a common year before 1 March, and of a leap year
    const VU march1Leap = u(61);
    const VU fromJanuary = u(305);  // the days of the March year before 1 January, less one
    // The weekday of the first of the range is 1 (Monday); 309 = 1 + a multiple of 7 large
    // enough that the float product stays exact where truncated.
    const VU weekShift = u(309);
    const VF perWeek = f(1.0f / 7);

    for (; i + lanes <= count; i += lanes) {
        const VU offset = hn::Sub(hn::BitCast(du, hn::LoadU(DI(), dates + i)), first);
        if (!hn::AllFalse(du, hn::Gt(offset, span))) return i;
        if constexpr (kCivil) {
            const VU q = hn::Add(hn::ShiftLeft<2>(offset), quarterStart);   // 4n + 3 < 2^24
            const VU century = Truncate(hn::Mul(ToFloat(q), perCentury));  // [0, 99]
            const VU rest = hn::Sub(q, hn::Mul(century, centuryQuarters));  // 4y + (3 - century % 4)
            const VU y = hn::ShiftRight<2>(rest);                           // [0, 36524]
            const VU yearOfCentury =
                hn::ShiftRight<25>(hn::Add(hn::Mul(y, yearMul), yearAdd));  // [0, 99]
            const VU dayOfYear0 = hn::ShiftRight<2>(
                hn::Sub(hn::Or(rest, three), hn::Mul(yearOfCentury, fourYears)));  // [0, 365]
            const VU md = hn::Add(hn::Mul(dayOfYear0, monthMul), monthAdd);
            const auto janFeb = hn::Gt(dayOfYear0, lastOfDecember);
            const VU marchYear = hn::Add(hn::Mul(century, hundred), yearOfCentury);
            if (years) narrow.to16(hn::IfThenElse(janFeb, hn::Add(marchYear, one), marchYear), years + i);
            if (months) {
                const VU marchMonth = hn::ShiftRight<16>(md);
                narrow.to8(hn::IfThenElse(janFeb, hn::Sub(marchMonth, twelve), marchMonth),
                           months + i);
            }
            if (days) {
                narrow.to8(hn::Add(DayOfMonth0(md, dayMul), one), days + i);
            }
            if (daysOfYear) {
                // From March on the civil year is the March year: divisible by 4, and by 16
                // in a century year (by 400, as 100 = 4 * 25).
                const auto centuryYear = hn::Eq(yearOfCentury, hn::Zero(du));
                const VU bits = hn::IfThenElse(centuryYear, centuryLeapBits, leapBits);
                const auto leap = hn::Eq(hn::And(marchYear, bits), hn::Zero(du));
                // 1 March is day 60 of a common year (61 of a leap year); January and
                // February close the March year.
                const VU fromMarch =
                    hn::Add(dayOfYear0, hn::IfThenElse(leap, march1Leap, march1));
                narrow.to16(hn::IfThenElse(janFeb, hn::Sub(dayOfYear0, fromJanuary), fromMarch),
                            daysOfYear + i);
            }
        }
        if constexpr (kWeekday) {
            const VU x = hn::Add(offset, weekShift);
            const VU weeks = Truncate(hn::Mul(ToFloat(x), perWeek));
            narrow.to8(hn::Sub(hn::Add(x, weeks), hn::ShiftLeft<3>(weeks)), weekdays + i);
        }
    }
    return i;
}

template <bool kCivil, bool kWeekday>
CalendarStatus DecomposeAll(const StandardDate* dates, const DateColumns& columns,
                            const Starts& out, std::size_t count) {
    const std::size_t lanes = hn::Lanes(DU());
    CalendarStatus status;
    const auto scalar = [&](std::size_t k) {
        const CalendarError e = decomposeOne(dates[k], columns, k);
        if (e != CalendarError::None && status.error == CalendarError::None) status = {e, k};
    };
    std::size_t i = 0;
    for (;;) {
        i = DecomposeRun<kCivil, kWeekday>(dates, i, count, out);
        if (i + lanes > count) break;
        for (const std::size_t end = i + lanes; i < end; ++i) scalar(i);
    }
    for (; i < count; ++i) scalar(i);
    return status;
}

CalendarStatus DecomposeKernel(const StandardDate* dates, const DateColumns& columns,
                               std::size_t count) {
    const auto start = [](auto column) { return column.empty() ? nullptr : column.data(); };
    const Starts out{start(columns.year), start(columns.month), start(columns.day),
                     start(columns.weekday), start(columns.dayOfYear)};
    const bool civil = out.years || out.months || out.days || out.daysOfYear;
    if (civil && out.weekdays) return DecomposeAll<true, true>(dates, columns, out, count);
    if (civil) return DecomposeAll<true, false>(dates, columns, out, count);
    if (out.weekdays) return DecomposeAll<false, true>(dates, columns, out, count);
    return DecomposeAll<false, false>(dates, columns, out, count);  // errors only
}

}  // namespace HWY_NAMESPACE
}  // namespace vok::detail
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace vok {

namespace detail {

HWY_EXPORT(DecomposeKernel);

CalendarError decomposeOne(StandardDate date, const DateColumns& out, std::size_t i) noexcept {
    const bool ok = inRange(date);
    const rt::CivilDay c = rt::civilDayOf(ok ? date : 0);
    const auto put = [&](auto column, auto value) {
        if (!column.empty())
            column[i] = static_cast<typename decltype(column)::value_type>(ok ? value : 0);
    };
    put(out.year, c.date.year);
    put(out.month, c.date.month);
    put(out.day, c.date.day);
    put(out.weekday, rt::weekday(date));
    put(out.dayOfYear, c.dayOfYear);
    if (ok) return CalendarError::None;
    return date == kNotADate ? CalendarError::NotADate : CalendarError::DateOutOfRange;
}

}  // namespace detail

CalendarStatus decomposeDates(std::span<const StandardDate> dates,
                              const DateColumns& out) noexcept {
    const auto fits = [&](auto column) { return column.empty() || column.size() == dates.size(); };
    if (!fits(out.year) || !fits(out.month) || !fits(out.day) || !fits(out.weekday) ||
        !fits(out.dayOfYear))
        return {CalendarError::SizeMismatch, 0};
    return HWY_DYNAMIC_DISPATCH(detail::DecomposeKernel)(dates.data(), out, dates.size());
}

}  // namespace vok
#endif  // HWY_ONCE
