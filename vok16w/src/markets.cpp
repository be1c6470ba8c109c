// Markets: one day's hours from the parts, the lazily laid-out blocks of events, and the
// questions over them.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <new>

#include "markets_core.h"

namespace vok {

namespace {

using detail::Block;
using detail::floorDiv;
using detail::kBlockDays;
using detail::kBlocks;
using detail::kDayShift;
using detail::kEpochDate;

// Turns a market's calendar, periods, rules and special hours into sorted UTC events, then answers
// questions by binary search over them. create() checks and orders the parts that hoursOn() later
// searches. block() asks hoursOn() for each local day near a span of UTC days, converts the hours
// to instants and keeps them with running sums of open time. Openings sit at even indexes and
// closings at odd ones, break start counting as a closing and break end as an opening, and the
// queries read the state from that parity. Blocks are built on first use under a lock and then
// shared by all copies of a Market.
constexpr Instant kLastInstant = std::numeric_limits<Instant>::max();

/// The first instant of UTC day index `day + kDayShift == index`, clamped to int64.
Instant dayStart(std::int64_t index) {
    Instant s;
    // On overflow the sign of the day count decides which end of int64 the result is held at.
    if (__builtin_mul_overflow(index - kDayShift, kNanosPerDay, &s))
        return index < kDayShift ? std::numeric_limits<Instant>::min() + 1 : kLastInstant;
    // The smallest int64 is kept out of the result because block() subtracts 1 from a day's start,
    // which would otherwise overflow.
    return std::max(s, std::numeric_limits<Instant>::min() + 1);
}

// A rule applies on the days its own calendar does not count as business days. A date that
// calendar cannot answer for counts as no match.
bool member(const HourRule& rule, StandardDate date) {
    const auto business = isBusinessDay(date, rule.days);
    return business.has_value() && !business.value();
}

/// A day's hours as instants; false when one of them lies outside int64.
bool sessionInstants(detail::ZoneCursor& zone, StandardDate date, const DayHours& h,
                     std::array<Instant, 4>& out) {
    // Local midnight as if the local clock were UTC, in seconds; the zone cursor takes the offset
    // out below. An open of 09:30 adds 34,200 to it, and a close of 24:00 adds 86,400, the next
    // local midnight.
    const std::int64_t base = (std::int64_t{date} - kEpochDate) * 86'400;
    const std::int32_t local[4] = {h.open, h.breakStart, h.breakEnd, h.close};
    for (int k = 0; k < 4; ++k) {
        if (local[k] == kNoBreak) {
            out[k] = kNoInstant;
            continue;
        }
        // Opens and break ends take the earlier instant of an overlap, as does everything.
        Instant ns;
        // The bounds are tighter than int64 so that a real event stays below both the padding
        // value kLastInstant and kLastInstant - 1, the instant that queries clamp to. On false,
        // out may already be partly filled.
        if (__builtin_mul_overflow(zone.utcSeconds(base + local[k], TimeZone::Choose::Earliest),
                                   kNanosPerSecond, &ns) ||
            ns <= std::numeric_limits<Instant>::min() + 1 || ns >= kLastInstant - 1)
            return false;
        out[k] = ns;
    }
    return true;
}

/// The day indexes int64 instants can hold sessions on (their local days, 1677 to 2262).
constexpr StandardDate kFirstSessionDay = static_cast<StandardDate>(kEpochDate - kDayShift + 2);
constexpr StandardDate kLastSessionDay = static_cast<StandardDate>(kEpochDate + kDayShift - 3);

}  // namespace

namespace detail {

// Returns an empty string for valid hours, else the reason they are refused. Valid means 0 <= open
// < close <= 86,400, so a session cannot run past local midnight, with either no break or one
// strictly inside the session.
std::string checkHours(const DayHours& h) {
    const auto t = [](std::int32_t s) { return clockTimeText(s); };
    if (h.open < 0 || h.open >= 86'400) return "the open is not within the day";
    if (h.close > 86'400) return "the close is after 24:00";
    if (h.close <= h.open) return "the close " + t(h.close) + " is not after the open " + t(h.open);
    if ((h.breakStart == kNoBreak) != (h.breakEnd == kNoBreak))
        return "a break needs its start and its end";
    if (h.hasBreak()) {
        if (h.breakEnd <= h.breakStart)
            return "the break ends at " + t(h.breakEnd) + ", not after its start " + t(h.breakStart);
        // Equality is refused too: a break that starts at the open or ends at the close would
        // leave a part of the session with no length.
        if (h.breakStart <= h.open || h.breakEnd >= h.close)
            return "the break " + t(h.breakStart) + "-" + t(h.breakEnd) + " is not inside the session " +
                   t(h.open) + "-" + t(h.close);
    }
    return {};
}

// Counts the events at or before t. An odd count means the last of them was an opening, so the
// market is open at the opening instant itself and closed at the closing instant. The search stops
// at count and does not see the padding behind it.
std::uint32_t Block::rank(Instant t) const noexcept {
    return static_cast<std::uint32_t>(
        std::upper_bound(events.begin(), events.begin() + count, t) - events.begin());
}

// Open time from the block's first event up to t. With events 09:00, 11:30, 12:30 and 15:00, t =
// 13:00 has rank 3, so the result is cum[2] = 2.5 hours plus the 30 minutes since 12:30. Values
// from different blocks have different origins and cannot be subtracted from each other.
std::int64_t Block::timeBefore(Instant t) const noexcept {
    const std::uint32_t i = rank(t);
    if (i == 0) return 0;
    return cum[i - 1] + ((i - 1) % 2 == 0 ? t - events[i - 1] : 0);
}

// The array owns the blocks that block() released into it, and slots not built yet are null, which
// delete accepts. Relaxed loads suffice because no other thread may still use the object here.
MarketData::~MarketData() {
    for (auto& b : blocks) delete b.load(std::memory_order_relaxed);
}

// Settles a day's hours in a fixed order: special hours, business day, period, late open, early
// close, then the break. Both binary searches rely on the order that Market::create() established.
std::optional<DayHours> MarketData::hoursOn(StandardDate date) const {
    const auto& special = spec.specialHours;
    const auto s = std::lower_bound(special.begin(), special.end(), date,
                                    [](const SpecialHours& h, StandardDate d) { return h.date < d; });
    // Special hours win outright: they open a day that the calendar closes, and no late open or
    // early close is applied to them.
    if (s != special.end() && s->date == date) return s->hours;
    const auto business = isBusinessDay(date, spec.calendar);
    if (!business.has_value() || !business.value()) return std::nullopt;
    const auto& periods = spec.hours;
    const auto p = std::upper_bound(periods.begin(), periods.end(), date,
                                    [](StandardDate d, const HoursPeriod& h) { return d < h.from; });
    // The candidate is the last period starting on or before the date. Its end must be tested as
    // well, because create() accepts gaps between periods; a date in a gap has no session.
    if (p == periods.begin() || date > std::prev(p)->until) return std::nullopt;
    DayHours h = std::prev(p)->hours;
    // The first matching rule wins, so the order of the rules in the spec matters when two of them
    // cover the same day. The same holds for the early closes below.
    for (const auto& r : spec.lateOpens)
        if (member(r, date)) {
            h.open = r.time;
            break;
        }
    for (const auto& r : spec.earlyCloses)
        if (member(r, date)) {
            h.close = r.time;
            break;
        }
    if (h.hasBreak()) {
        // A half day: the part beyond the changed open or close goes with the break.
        if (h.close <= h.breakEnd) {
            // With 09:00-11:30 and 12:30-15:00, a close at 12:00 falls in the break and becomes
            // 11:30. A close at 13:00 does not come here and keeps the break.
            h.close = std::min(h.close, h.breakStart);
            h.breakStart = h.breakEnd = kNoBreak;
        } else if (h.open >= h.breakStart) {
            // In the same example an open at 12:00 moves on to 12:30, where trading resumes.
            h.open = std::max(h.open, h.breakEnd);
            h.breakStart = h.breakEnd = kNoBreak;
        }
    }
    // Rule times are not checked against the hours they change, so a late open at or after the
    // close can leave nothing; such a day has no session.
    if (h.open >= h.close) return std::nullopt;
    return h;
}

// Builds block b on its first request and returns the same object afterwards; the reference holds
// until the MarketData is destroyed. If the build throws, the slot stays null and the next call
// starts again.
const Block& MarketData::block(std::size_t b) const {
    std::lock_guard lock(building);
    // Tested under the lock, since another thread may have built the block while this one waited;
    // a second build would replace a block whose reference is already in use.
    if (const Block* p = blocks[b].load(std::memory_order_acquire)) return *p;
    auto blk = std::make_unique<Block>();
    const std::int64_t firstIndex = static_cast<std::int64_t>(b) * kBlockDays;
    blk->start = dayStart(firstIndex);
    blk->end = dayStart(firstIndex + kBlockDays);
    // The local days whose sessions can reach the block's UTC days: offsets lie within a day.
    const std::int64_t firstDay = firstIndex - kDayShift + kEpochDate - 2;
    // The margin brings in events outside [start, end), so neighbouring blocks repeat some of each
    // other's events. Sums across blocks must therefore be cut at start and end.
    const std::int64_t lastDay = firstIndex + kBlockDays - kDayShift + kEpochDate + 2;
    ZoneCursor cursor(zone);
    for (std::int64_t d = std::max<std::int64_t>(firstDay, kFirstSessionDay);
         d <= std::min<std::int64_t>(lastDay, kLastSessionDay); ++d) {
        const auto h = hoursOn(static_cast<StandardDate>(d));
        if (!h) continue;
        std::array<Instant, 4> at;
        if (!sessionInstants(cursor, static_cast<StandardDate>(d), *h, at)) continue;
        for (Instant e : at) {
            // A day without a break adds two events and a day with one adds four. The number is
            // even either way, which keeps openings on even indexes for the days that follow.
            if (e == kNoInstant) continue;
            // Sessions of days next to each other never overlap, but a clock change at a
            // session's edge may bring two events together; they stay in order.
            if (!blk->events.empty() && e < blk->events.back()) e = blk->events.back();
            blk->events.push_back(e);
        }
    }
    // Taken before the padding is appended, and needed by rank() and timeBefore() from here on.
    blk->count = static_cast<std::uint32_t>(blk->events.size());
    // Open time from the first event to each event; it grows at closings and stands still at
    // openings. For 09:00, 11:30, 12:30 and 15:00 the sums are 0, 2.5, 2.5 and 5 hours, held in
    // nanoseconds.
    blk->cum.resize(blk->count);
    for (std::uint32_t i = 1; i < blk->count; ++i)
        blk->cum[i] = blk->cum[i - 1] + (i % 2 == 1 ? blk->events[i] - blk->events[i - 1] : 0);
    // The padding lies beyond count and has no entries in cum.
    blk->events.insert(blk->events.end(), kFastEvents, kLastInstant);
    // first[j] counts the events strictly before day j, hence the - 1: an event exactly at
    // midnight belongs to the day that begins then. The extra entry at kBlockDays closes the last
    // day.
    for (std::int64_t j = 0; j <= kBlockDays; ++j)
        blk->first[j] = blk->rank(dayStart(firstIndex + j) - 1);
    for (std::int64_t j = 0; j < kBlockDays; ++j) {
        const std::uint32_t f = blk->first[j], n = blk->first[j + 1] - f;
        blk->maxPerDay = std::max(blk->maxPerDay, n);
        const Instant start = dayStart(firstIndex + j);
        if (n > kFastEvents) continue;  // stays 0: asked the long way
        // An odd number of earlier events means that the day begins with the market already open.
        DayWord word = kDayWordHeld | (f % 2 == 1 ? kDayWordOpen : 0);
        for (std::uint32_t k = 0; k < kFastEvents; ++k) {
            DayWord minute = kNoMinute;
            if (k < n) {
                const Instant since = blk->events[f + k] - start;
                // The word holds whole minutes, so a single event off the minute gives up the
                // packed form for the whole day.
                if (since % kNanosPerMinute != 0) {
                    word = 0;
                    break;
                }
                minute = static_cast<DayWord>(since / kNanosPerMinute);
            }
            // Each event takes 12 bits, enough for minutes 0 to 1439. Events at 14:30 and 21:00
            // UTC put 870 in the lowest 12 bits and 1260 in the next 12.
            word |= minute << (12 * k);
        }
        // Zero is also what the table is allocated with, so a day that cannot be packed looks the
        // same as one whose block is not built yet. Words become visible one at a time, before the
        // block itself.
        if (word != 0)
            std::atomic_ref<DayWord>(flat[static_cast<std::size_t>(firstIndex + j)])
                .store(word, std::memory_order_release);
    }
    // Cutting at both edges leaves out the neighbouring days' events, so the totals of consecutive
    // blocks add up without counting a session twice.
    blk->total = blk->timeBefore(blk->end) - blk->timeBefore(blk->start);
    const Block* done = blk.release();
    // Published last and with release order, so that a thread that loads the pointer with acquire
    // sees the finished block. From here on the array owns it.
    blocks[b].store(done, std::memory_order_release);
    return *done;
}

}  // namespace detail

// ---- clock times --------------------------------------------------------------------------

std::optional<std::int32_t> parseClockTime(std::string_view text) noexcept {
    // Exactly five characters, so "9:30" and "09:30:00" are both refused.
    if (text.size() != 5 || text[2] != ':') return std::nullopt;
    for (int i : {0, 1, 3, 4})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const int h = (text[0] - '0') * 10 + (text[1] - '0');
    const int m = (text[3] - '0') * 10 + (text[4] - '0');
    // "24:00" is accepted and gives 86,400, the close at the end of a day; "24:01" is not.
    if (m > 59 || h > 24 || (h == 24 && m != 0)) return std::nullopt;
    return h * 3600 + m * 60;
}

// Seconds appear only when they are not zero: 34,200 gives "09:30", 34,215 gives "09:30:15" and
// 86,400 gives "24:00".
std::string clockTimeText(std::int32_t seconds) {
    char buf[16];
    if (seconds % 60 == 0)
        std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 3600, seconds / 60 % 60);
    else
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    return buf;
}

// ---- the market ---------------------------------------------------------------------------

Market::Market(std::shared_ptr<const detail::MarketData> data) noexcept : data_(std::move(data)) {}

// Checks the spec and moves it into shared data; the first problem found is returned as the
// failure. No block is built here, so the first queries bear that cost.
MarketResult<Market> Market::create(MarketSpec spec) {
    using R = MarketResult<Market>;
    auto zone = TimeZone::find(spec.timeZone);
    if (!zone) return R::failure(zone.error());
    if (spec.kind != "market" && spec.kind != "company")
        return R::failure("the kind \"" + spec.kind + "\" is neither \"market\" nor \"company\"");
    if (spec.hours.empty()) return R::failure("a market needs its hours");
    for (std::size_t i = 0; i < spec.hours.size(); ++i) {
        const auto& p = spec.hours[i];
        const std::string where = "hours[" + std::to_string(i) + "]: ";
        if (auto e = detail::checkHours(p.hours); !e.empty()) return R::failure(where + e);
        if (p.until < p.from) return R::failure(where + "ends before it starts");
        if (i == 0 && p.from != kFirstCalendarDate)
            return R::failure(where + "the first period of hours has no start");
        if (i + 1 == spec.hours.size() && p.until != kLastCalendarDate)
            return R::failure(where + "the last period of hours has no end");
        // Together with the check that a period does not end before it starts, this leaves the
        // periods ascending and free of overlap, as the binary search in hoursOn() needs. Gaps are
        // allowed.
        if (i > 0 && p.from <= spec.hours[i - 1].until)
            return R::failure(where + "does not start after the period before ends");
    }
    // Only the range is checked, with 24:00 allowed. How a time fits the hours depends on the day
    // and is settled in hoursOn().
    for (auto* rules : {&spec.earlyCloses, &spec.lateOpens})
        for (const auto& r : *rules)
            if (r.time < 0 || r.time > 86'400)
                return R::failure(r.name + ": the time is not within the day");
    // The order serves the binary search in hoursOn() and also puts equal dates side by side, so
    // that comparing neighbours finds the duplicates.
    std::sort(spec.specialHours.begin(), spec.specialHours.end(),
              [](const SpecialHours& a, const SpecialHours& b) { return a.date < b.date; });
    for (std::size_t i = 0; i < spec.specialHours.size(); ++i) {
        const auto& s = spec.specialHours[i];
        if (auto e = detail::checkHours(s.hours); !e.empty())
            return R::failure("special hours of day " + std::to_string(s.date) + ": " + e);
        if (i > 0 && spec.specialHours[i - 1].date == s.date)
            return R::failure("two special hours on day " + std::to_string(s.date));
    }
    // The table must start as zeros, because a zero word means that nothing is held for that day.
    auto data = std::make_shared<detail::MarketData>();
    data->flat.reset(static_cast<detail::DayWord*>(
        std::calloc(detail::kFlatDays, sizeof(detail::DayWord))));
    if (!data->flat) throw std::bad_alloc();
    data->zone = *zone;
    data->spec = std::move(spec);
    return Market(std::move(data));
}

std::string_view Market::code() const noexcept { return data_->spec.code; }
std::string_view Market::title() const noexcept { return data_->spec.title; }
std::string_view Market::kind() const noexcept { return data_->spec.kind; }
const BusinessCalendar& Market::calendar() const noexcept { return data_->spec.calendar; }
const TimeZone& Market::timeZone() const noexcept { return data_->zone; }
const MarketSpec& Market::spec() const noexcept { return data_->spec; }
std::string_view Market::definition() const noexcept { return data_->spec.definition; }

std::optional<DayHours> Market::hoursOn(StandardDate date) const { return data_->hoursOn(date); }

// Lists the sessions by local day, straight from hoursOn() and without building blocks. A reversed
// range gives an empty table, not a failure.
MarketResult<SessionTable> Market::sessions(StandardDate first, StandardDate last) const {
    using R = MarketResult<SessionTable>;
    SessionTable t;
    if (last < first) return t;
    if (first < kFirstSessionDay || last > kLastSessionDay)
        return R::failure("sessions are known from 23 September 1677 to 8 April 2262 only");
    const auto n = static_cast<std::size_t>(last - first + 1);
    // A guess of five sessions in seven days plus a little room; a market with more sessions just
    // makes the columns grow.
    for (auto* c : {&t.open, &t.breakStart, &t.breakEnd, &t.close}) c->reserve(n * 5 / 7 + 8);
    t.date.reserve(n * 5 / 7 + 8);
    detail::ZoneCursor cursor(data_->zone);
    for (StandardDate d = first; d <= last; ++d) {
        const auto h = data_->hoursOn(d);
        if (!h) continue;
        std::array<Instant, 4> at;
        if (!sessionInstants(cursor, d, *h, at)) return R::failure("a session outside int64");
        t.date.push_back(d);
        t.open.push_back(at[0]);
        // Both break columns hold kNoInstant for a day without a break, so the columns stay the
        // same length.
        t.breakStart.push_back(at[1]);
        t.breakEnd.push_back(at[2]);
        t.close.push_back(at[3]);
        // A date whose status cannot be told is listed as not estimated.
        t.estimated.push_back(isEstimated(d, data_->spec.calendar).value_or(false));
    }
    return t;
}

bool detail::isOpenAt(const MarketData& m, Instant t) {
    if (t == kNoInstant) return false;
    t = std::min(t, kLastInstant - 1);
    return m.blockOf(t).rank(t) % 2 == 1;
}

bool Market::isOpen(Instant t) const { return detail::isOpenAt(*data_, t); }

namespace {

/// The first event after t whose index parity is `parity` (0 openings, 1 closings).
Instant nextEvent(const detail::MarketData& m, Instant t, std::uint32_t parity) {
    // Events end before kLastInstant - 1, so from there on nothing can follow.
    if (t == kNoInstant || t >= kLastInstant - 1) return kNoInstant;
    // floorDiv rounds down, so an instant just before 1970 falls in day -1 and not in day 0.
    auto b = static_cast<std::size_t>((floorDiv(t, kNanosPerDay) + kDayShift) >> detail::kBlockShift);
    for (; b < kBlocks; ++b) {
        const Block& blk = m.block(b);
        std::uint32_t i = blk.rank(t);
        // The rank is the index of the first event strictly after t. If that is of the other kind,
        // the next one is right, since the kinds alternate. When the block runs out, the search
        // goes on in the next, where the rank again skips repeated events up to t.
        if (i < blk.count && i % 2 != parity) ++i;
        if (i < blk.count) return blk.events[i];
    }
    return kNoInstant;
}

/// The last event at or before t whose index parity is `parity`.
Instant previousEvent(const detail::MarketData& m, Instant t, std::uint32_t parity) {
    if (t == kNoInstant) return kNoInstant;
    t = std::min(t, kLastInstant - 1);
    auto b = static_cast<std::ptrdiff_t>((floorDiv(t, kNanosPerDay) + kDayShift) >>
                                         detail::kBlockShift);
    // The index is signed so that the loop can end below block 0.
    for (; b >= 0; --b) {
        const Block& blk = m.block(static_cast<std::size_t>(b));
        std::uint32_t i = blk.rank(t);  // events [0, i) are at or before t
        // May bring i down to 0, when the block's one event up to t is of the wrong kind; the
        // search then moves to the block before.
        if (i > 0 && (i - 1) % 2 != parity) --i;
        if (i > 0) return blk.events[i - 1];
    }
    return kNoInstant;
}

std::size_t blockIndex(Instant t) {
    return static_cast<std::size_t>((floorDiv(t, kNanosPerDay) + kDayShift) >> detail::kBlockShift);
}

}  // namespace

Instant Market::nextOpen(Instant t) const { return nextEvent(*data_, t, 0); }
Instant Market::nextClose(Instant t) const { return nextEvent(*data_, t, 1); }
Instant Market::previousOpen(Instant t) const { return previousEvent(*data_, t, 0); }
Instant Market::previousClose(Instant t) const { return previousEvent(*data_, t, 1); }

// Open time between two instants, negative when b lies before a, and 0 when either is kNoInstant.
std::int64_t Market::tradingTime(Instant a, Instant b) const {
    if (a == kNoInstant || b == kNoInstant) return 0;
    if (b < a) return -tradingTime(b, a);
    a = std::min(a, kLastInstant - 1);
    b = std::min(b, kLastInstant - 1);
    const std::size_t ba = blockIndex(a), bb = blockIndex(b);
    const Block& first = data_->block(ba);
    if (ba == bb) return first.timeBefore(b) - first.timeBefore(a);
    // The rest of the first block, the whole blocks between and the start of the last are added
    // separately, since each block counts from its own first event.
    std::int64_t sum = first.timeBefore(first.end) - first.timeBefore(a);
    for (std::size_t k = ba + 1; k < bb; ++k) sum += data_->block(k).total;
    const Block& last = data_->block(bb);
    return sum + last.timeBefore(b) - last.timeBefore(last.start);
}

// Moves t by d nanoseconds of open time, forwards or backwards. Returns kNoInstant when the blocks
// run out first; d = 0 returns t unchanged, even while the market is closed.
Instant Market::addTradingTime(Instant t, std::int64_t d) const {
    if (t == kNoInstant) return kNoInstant;
    if (d == 0) return t;
    t = std::min(t, kLastInstant - 1);
    std::size_t k = blockIndex(t);
    if (d > 0) {
        // The earliest instant whose trading time since the block's first event is target.
        std::int64_t target = data_->block(k).timeBefore(t) + d;
        for (;;) {
            const Block& blk = data_->block(k);
            if (target <= blk.timeBefore(blk.end)) {
                // The first sum to reach target belongs to a closing, and the event before it is
                // the opening to count from. With sums 0, 2.5, 2.5 and 5 hours, 11:00 plus 1 hour
                // has target 3 and gives 12:30 + 0.5 = 13:00. Adding 30 minutes has target 2.5 and
                // gives 11:30, not 12:30. The target is above 0, so i is at least 1.
                const auto i = static_cast<std::size_t>(
                    std::lower_bound(blk.cum.begin(), blk.cum.begin() + blk.count, target) -
                    blk.cum.begin());
                return blk.events[i - 1] + (target - blk.cum[i - 1]);
            }
            if (++k == kBlocks) return kNoInstant;
            const Block& next = data_->block(k);
            // Restates the target from the next block's origin: what is left after this block's
            // end, plus the open time the next block counts before its own start.
            target = target - blk.timeBefore(blk.end) + next.timeBefore(next.start);
        }
    }
    // The latest instant whose trading time since the block's first event is target.
    std::int64_t target = data_->block(k).timeBefore(t) + d;
    for (;;) {
        const Block& blk = data_->block(k);
        if (target >= blk.timeBefore(blk.start)) {
            // Going back, equal sums resolve to the later event: 13:00 less 30 minutes has target
            // 2.5 hours, where upper_bound gives i = 3 and the result is 12:30, the end of the
            // break, not 11:30.
            const auto i = static_cast<std::size_t>(
                std::upper_bound(blk.cum.begin(), blk.cum.begin() + blk.count, target) -
                blk.cum.begin());
            if (i == 0) return blk.start;  // no trading at all before: nothing moves
            return blk.events[i - 1] + (target - blk.cum[i - 1]);
        }
        // Compares before decrementing, so the unsigned index is not used after passing block 0.
        if (k-- == 0) return kNoInstant;
        const Block& prev = data_->block(k);
        target = target - blk.timeBefore(blk.start) + prev.timeBefore(prev.end);
    }
}

// ---- batch forms --------------------------------------------------------------------------

namespace {

// Sizes are compared before anything is written, so a mismatch leaves out untouched. Each input is
// read before its own place is written, so t and out may be the same span.
template <class F>
CalendarStatus each(std::span<const Instant> t, std::span<Instant> out, F f) {
    if (t.size() != out.size()) return {CalendarError::SizeMismatch, 0};
    for (std::size_t i = 0; i < t.size(); ++i) out[i] = f(t[i]);
    return {};
}

}  // namespace

CalendarStatus Market::nextOpen(std::span<const Instant> t, std::span<Instant> out) const {
    return each(t, out, [&](Instant x) { return nextOpen(x); });
}
CalendarStatus Market::nextClose(std::span<const Instant> t, std::span<Instant> out) const {
    return each(t, out, [&](Instant x) { return nextClose(x); });
}
CalendarStatus Market::previousOpen(std::span<const Instant> t, std::span<Instant> out) const {
    return each(t, out, [&](Instant x) { return previousOpen(x); });
}
CalendarStatus Market::previousClose(std::span<const Instant> t, std::span<Instant> out) const {
    return each(t, out, [&](Instant x) { return previousClose(x); });
}

// All three spans must have the same length. A kNoInstant in either input gives 0 in its place and
// does not change the status.
CalendarStatus Market::tradingTime(std::span<const Instant> a, std::span<const Instant> b,
                                   std::span<std::int64_t> out) const {
    if (a.size() != b.size() || a.size() != out.size()) return {CalendarError::SizeMismatch, 0};
    for (std::size_t i = 0; i < a.size(); ++i) out[i] = tradingTime(a[i], b[i]);
    return {};
}

// The status reports sizes alone: an element that runs out of blocks is kNoInstant in out while
// the call still succeeds.
CalendarStatus Market::addTradingTime(std::span<const Instant> t, std::span<const std::int64_t> d,
                                      std::span<Instant> out) const {
    if (t.size() != d.size() || t.size() != out.size()) return {CalendarError::SizeMismatch, 0};
    for (std::size_t i = 0; i < t.size(); ++i) out[i] = addTradingTime(t[i], d[i]);
    return {};
}

}  // namespace vok
