#pragma once
/// @file
/// Markets: a business calendar, an IANA time zone and the hours a market trades, with the
/// arithmetic of trading time over instants.
///
/// Model. An `Instant` is a count of nanoseconds since 1970-01-01 00:00 UTC, as numpy's and
/// pandas' `datetime64[ns]`; `kNoInstant` (the smallest int64) is their NaT. The instants
/// that int64 holds run from 21 September 1677 to 11 April 2262, and so do the markets'
/// answers. A market's hours are local times of its zone; each trading day (a business day
/// of its calendar, or a day of special hours) has one session, [open, close), with at most
/// one break, [breakStart, breakEnd), inside it. A session is half-open: the market is open
/// at its open and closed at its close; the same holds for a break's two ends.
///
/// Precedence on one day: special hours replace everything, the calendar included (a
/// session on a day the calendar has off); else a day the calendar has off has no session;
/// else the regular hours of the period holding the day, with a late open replacing the
/// open and an early close the close. An early close at or before the break start ends the
/// session there and drops the break (a half day); one inside the break ends it at the break
/// start; a late open at or after the break end likewise drops the morning and the break.
///
/// Time zones. Local times become instants through the system's tz database (Debian's
/// tzdata) read by cctz, which follows each zone's rule past its last listed change (every
/// year after 2037 in the files tzdata ships). Gaps and overlaps follow cctz's documented
/// conversion (cctz::convert): a local time in a gap (the hour skipped when clocks go
/// forward) is the instant the gap ends, which is pandas' `nonexistent="shift_forward"`; one
/// in an overlap (the hour repeated when they go back) is the earlier of its two instants,
/// pandas' `ambiguous=True`, unless `TimeZone::Choose::Latest` asks for the later one.
///
/// Opening and closing events. A session's open and a break's end are openings; a break's
/// start and a session's close are closings. `next...` gives the first event after an
/// instant, `previous...` the last at or before it, so `isOpen(t)` holds exactly when
/// `previousOpen(t)` is later than `previousClose(t)`.
///
/// Trading time. `tradingTime(a, b)` is the time the market is open in [a, b);
/// `addTradingTime(t, d)` the instant at which `d` of trading time has passed since `t` (the
/// earliest such instant for d > 0, so 09:00 plus eight hours of 09:00-17:00 hours is 17:00 of
/// the same day, and the latest for d < 0). A company's business hours are a market of kind
/// "company", and business-hour arithmetic is this same arithmetic.
///
/// Costs and threads. A market is immutable and shared by threads. Its sessions are laid out
/// lazily, 512 days at a time, the first time an instant of those days is asked about; after
/// that the batch `isOpen` reads one word of the day an instant (SIMD where the machine has
/// it), and each other question is a binary search among one block's events.
///
/// Worked example, the New York Stock Exchange on Friday 29 November 2024, the day after
/// Thanksgiving (an early close at 13:00 EST, 18:00 UTC):
///
///     const vok::Market nyse = vok::markets::find("XNYS").value();
///     auto s = nyse.sessions(81786, 81786);                  // StandardDate 81786
///     s->open[0]  == 1732890600000000000     // 14:30 UTC
///     s->close[0] == 1732903200000000000     // 18:00 UTC
///     nyse.isOpen(1732903200000000000)  == false

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vok16w/calendars.h"
#include "vok16w/export.h"
#include "vok16w/types.h"

namespace vok {

/// Nanoseconds since 1970-01-01 00:00 UTC.
using Instant = std::int64_t;
/// numpy's and pandas' NaT: no instant.
inline constexpr Instant kNoInstant = std::numeric_limits<std::int64_t>::min();
/// Nanoseconds in a second.
inline constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
/// Nanoseconds in a minute.
inline constexpr std::int64_t kNanosPerMinute = 60 * kNanosPerSecond;
/// Nanoseconds in a day of 86400 seconds (UTC has no leap seconds here, as in numpy).
inline constexpr std::int64_t kNanosPerDay = 86'400 * kNanosPerSecond;

/// The outcome of a routine that can fail with a message, such as "XNYS.toml:12:9: the close
/// 09:00 is before the open 09:30". Reading the value of an error is a precondition
/// violation.
template <class T>
class [[nodiscard]] MarketResult {
  public:
    /// A result holding `value`.
    MarketResult(T value) : value_(std::move(value)) {}
    /// A result holding the error `message`.
    static MarketResult failure(std::string message) {
        MarketResult r;
        r.error_ = std::move(message);
        return r;
    }

    /// True when the result holds a value.
    bool has_value() const noexcept { return value_.has_value(); }
    /// True when the result holds a value.
    explicit operator bool() const noexcept { return has_value(); }
    /// The value; the result must hold one.
    const T& value() const& noexcept { return *value_; }
    /// The value moved out of a temporary result.
    T value() && { return std::move(*value_); }
    /// The value; the result must hold one.
    const T& operator*() const& noexcept { return *value_; }
    /// The value's members; the result must hold one.
    const T* operator->() const noexcept { return &*value_; }
    /// What went wrong, empty when the result holds a value.
    const std::string& error() const noexcept { return error_; }

  private:
    MarketResult() = default;
    std::optional<T> value_;
    std::string error_;
};

/// A local date and time: the day, and the nanoseconds since its midnight (0 to one day).
struct LocalTime {
    StandardDate date = 0;          ///< the local day
    std::int64_t sinceMidnight = 0;  ///< nanoseconds, [0, kNanosPerDay)
    /// Equal when date and time are.
    friend constexpr bool operator==(const LocalTime&, const LocalTime&) = default;
};

namespace detail {
class ZoneCursor;
}  // namespace detail

/// An IANA time zone of the system's tz database. Cheap to copy; the zone itself lives as
/// long as the program.
class VOK16W_API TimeZone {
  public:
    /// Which instant a local time in an overlap is.
    enum class Choose : std::uint8_t {
        Earliest,  ///< the first of the two (still on summer time), pandas' ambiguous=True
        Latest,    ///< the second, pandas' ambiguous=False
    };

    /// The zone of an IANA name ("Europe/Berlin"); an error naming it when the tz database
    /// has no such zone.
    static MarketResult<TimeZone> find(std::string_view name);
    /// UTC.
    TimeZone();

    /// The IANA name.
    std::string_view name() const noexcept;
    /// Seconds east of UTC at `t` (3600 for Berlin in winter).
    std::int32_t offsetAt(Instant t) const;
    /// The local date and time at `t`; `t` must not be kNoInstant.
    LocalTime toLocal(Instant t) const;
    /// The instant of a local date and time, gaps and overlaps resolved as the header says.
    Instant toUtc(StandardDate date, std::int64_t sinceMidnight,
                  Choose choose = Choose::Earliest) const;

    /// Local wall-clock times of each instant, as nanoseconds since 1970-01-01 00:00 local
    /// (pandas' `tz_convert(zone).tz_localize(None)`); NaT stays NaT.
    CalendarStatus toLocal(std::span<const Instant> instants, std::span<std::int64_t> out) const;
    /// The instants of local wall-clock times given as above (pandas' `tz_localize(zone,
    /// nonexistent="shift_forward", ambiguous=...)`); NaT stays NaT.
    CalendarStatus toUtc(std::span<const std::int64_t> local, std::span<Instant> out,
                         Choose choose = Choose::Earliest) const;

    /// Zones are equal when they are the same zone of the database.
    friend bool operator==(const TimeZone& a, const TimeZone& b) noexcept {
        return a.zone_ == b.zone_;
    }

  private:
    friend class detail::ZoneCursor;
    explicit TimeZone(const void* zone) noexcept : zone_(zone) {}
    const void* zone_;  // a date::time_zone of the database
};

/// No break: the value of `DayHours::breakStart` and `breakEnd` on a day without one.
inline constexpr std::int32_t kNoBreak = -1;

/// One day's hours in local time, in seconds since local midnight: 09:30 is 34200. The
/// close may be 24:00 (86400).
struct DayHours {
    std::int32_t open = 0;                 ///< [0, close)
    std::int32_t breakStart = kNoBreak;    ///< (open, breakEnd), or kNoBreak
    std::int32_t breakEnd = kNoBreak;      ///< (breakStart, close), or kNoBreak
    std::int32_t close = 0;                ///< (open, 86400]
    /// True when the day has a break.
    constexpr bool hasBreak() const noexcept { return breakStart != kNoBreak; }
    /// Equal when every time is.
    friend constexpr bool operator==(const DayHours&, const DayHours&) = default;
};

/// Regular hours from one day to another, both included.
struct HoursPeriod {
    StandardDate from = kFirstCalendarDate;  ///< the first day
    StandardDate until = kLastCalendarDate;  ///< the last day
    DayHours hours;                          ///< the hours of each trading day
};

/// Early closes or late opens: the days of a rule and the time that day closes or opens.
struct HourRule {
    std::string name;  ///< shown to users
    /// The rule's days as the holidays of a calendar over all seven weekdays (mask
    /// "1111111"): a day is the rule's when it is no business day of `days`.
    BusinessCalendar days;
    std::int32_t time = 0;  ///< seconds since local midnight
};

/// One day's own hours, replacing whatever else holds that day.
struct SpecialHours {
    StandardDate date = 0;  ///< the day
    DayHours hours;         ///< its hours
    std::string reason;     ///< why, shown to users
};

/// Everything a market is made of. `Market::create` checks it.
struct MarketSpec {
    std::string code;                        ///< ISO 10383 MIC, or a company's own code
    std::string title;                       ///< shown to users
    std::string kind = "market";             ///< "market" or "company"
    BusinessCalendar calendar;               ///< the days it trades
    std::string timeZone;                    ///< an IANA name
    std::vector<HoursPeriod> hours;          ///< regular hours, in order; a day between two trades not
    std::vector<HourRule> earlyCloses;       ///< the first that holds a day wins
    std::vector<HourRule> lateOpens;         ///< the first that holds a day wins
    std::vector<SpecialHours> specialHours;  ///< at most one a day
    std::string definition;                  ///< the text it was read from, when from a file
};

/// Sessions of a range of days, one element a trading day, as columns. Break columns hold
/// kNoInstant on a day without a break.
struct SessionTable {
    std::vector<StandardDate> date;  ///< the local trading day
    std::vector<Instant> open;        ///< the session's open
    std::vector<Instant> breakStart;  ///< the break's start, or kNoInstant
    std::vector<Instant> breakEnd;    ///< the break's end, or kNoInstant
    std::vector<Instant> close;       ///< the session's close
    /// True where the day's being a trading day is an estimate of the calendar (past the
    /// years its definition knows, or an unconfirmed holiday near it); see isEstimated.
    std::vector<bool> estimated;
    /// The number of sessions.
    std::size_t size() const noexcept { return date.size(); }
};

namespace detail {
/// What a built market holds (in the library only).
struct MarketData;
}  // namespace detail

/// A market: a calendar, a time zone and hours. Immutable; cheap to copy (copies share).
class VOK16W_API Market {
  public:
    /// A market from its parts, or an error saying what is wrong: an unknown time zone, a
    /// close at or before an open, a break outside its session, periods of hours out of
    /// order or overlapping, two special days on one date.
    static MarketResult<Market> create(MarketSpec spec);

    /// The code ("XNYS").
    std::string_view code() const noexcept;
    /// The title.
    std::string_view title() const noexcept;
    /// "market" or "company".
    std::string_view kind() const noexcept;
    /// The days it trades.
    const BusinessCalendar& calendar() const noexcept;
    /// Its zone.
    const TimeZone& timeZone() const noexcept;
    /// The spec it was built from.
    const MarketSpec& spec() const noexcept;
    /// The text of its definition file (empty for a market built from parts).
    std::string_view definition() const noexcept;

    /// The local hours of `date`, or nothing when it does not trade (a day its calendar
    /// refuses to answer, under ReachPolicy::Raise past its reach, does not trade either).
    std::optional<DayHours> hoursOn(StandardDate date) const;
    /// The sessions of the trading days from `first` to `last`, both included, in order; an
    /// error for a day whose session lies outside the instants int64 holds.
    MarketResult<SessionTable> sessions(StandardDate first, StandardDate last) const;

    /// True when the market is open at `t`; false for kNoInstant.
    bool isOpen(Instant t) const;
    /// The first opening after `t` (a session's open or a break's end); kNoInstant when
    /// there is none before 2262 or `t` is kNoInstant.
    Instant nextOpen(Instant t) const;
    /// The first closing after `t` (a break's start or a session's close).
    Instant nextClose(Instant t) const;
    /// The last opening at or before `t`; kNoInstant when none after 1677.
    Instant previousOpen(Instant t) const;
    /// The last closing at or before `t`.
    Instant previousClose(Instant t) const;
    /// Nanoseconds the market is open in [a, b); negative (that of [b, a)) when b < a; 0
    /// when either is kNoInstant.
    std::int64_t tradingTime(Instant a, Instant b) const;
    /// The instant at which `d` nanoseconds of trading time have passed since `t` (before
    /// it for d < 0); kNoInstant when that lies outside the instants int64 holds or `t` is
    /// kNoInstant.
    Instant addTradingTime(Instant t, std::int64_t d) const;

    // Batch forms: the scalar routine on each element. Each output span must be as long as
    // the inputs, else CalendarError::SizeMismatch and nothing is written.

    /// isOpen of each instant.
    CalendarStatus isOpen(std::span<const Instant> t, std::span<bool> out) const;
    /// nextOpen of each instant.
    CalendarStatus nextOpen(std::span<const Instant> t, std::span<Instant> out) const;
    /// nextClose of each instant.
    CalendarStatus nextClose(std::span<const Instant> t, std::span<Instant> out) const;
    /// previousOpen of each instant.
    CalendarStatus previousOpen(std::span<const Instant> t, std::span<Instant> out) const;
    /// previousClose of each instant.
    CalendarStatus previousClose(std::span<const Instant> t, std::span<Instant> out) const;
    /// tradingTime of each pair a[i], b[i].
    CalendarStatus tradingTime(std::span<const Instant> a, std::span<const Instant> b,
                               std::span<std::int64_t> out) const;
    /// addTradingTime of each pair t[i], d[i].
    CalendarStatus addTradingTime(std::span<const Instant> t, std::span<const std::int64_t> d,
                                  std::span<Instant> out) const;

  private:
    explicit Market(std::shared_ptr<const detail::MarketData> data) noexcept;
    std::shared_ptr<const detail::MarketData> data_;
};

/// A market from a definition file (vok16w/calendars/README.md, "Markets: sessions"): a
/// calendar of kind "market" or "company" with its time zone and hours. An error names the
/// file, line and column and what is wrong.
VOK16W_API MarketResult<Market> loadMarket(const std::string& path);
/// The same from a definition's text; `fileName` names it in errors, and when it ends in
/// ".toml" its stem must be the code.
VOK16W_API MarketResult<Market> parseMarket(std::string_view text, std::string_view fileName);

namespace markets {

/// The codes of the markets (and companies) the library carries, sorted: "XLON", "XNYS", ...
VOK16W_API std::vector<std::string> names();
/// The registered market of a code, read once and shared; an unknown code is an error that
/// names the nearest codes, a calendar without hours an error that says so.
/// find("XNYS")->timeZone().name() == "America/New_York"
VOK16W_API MarketResult<Market> find(std::string_view code);

}  // namespace markets

/// Parses "HH:MM" (00:00 to 24:00) into seconds since midnight; nothing for anything else.
VOK16W_API std::optional<std::int32_t> parseClockTime(std::string_view text) noexcept;
/// "HH:MM" (or "HH:MM:SS" when the seconds are not 0) of seconds since midnight.
VOK16W_API std::string clockTimeText(std::int32_t seconds);

}  // namespace vok
