#pragma once
// What a built market holds: its parts, and its sessions laid out lazily as sorted events.
//
// Instants are grouped by UTC day; days by blocks of 512. A block holds every opening and
// closing event of the sessions of the local days that can touch it (two days either side),
// in order: an even index is an opening, an odd one a closing, so the market is open at t
// exactly when the number of events at or before t is odd. For each UTC day of the block it
// holds the index of the day's first event, and for each event the trading time since the
// block's first event, so a question is a day's index and a short search.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "vok16w/markets.h"

namespace vok::detail {

/// StandardDate of 1970-01-01.
inline constexpr std::int64_t kEpochDate = 61730;

constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) noexcept {
    const std::int64_t q = a / b;
    return q - ((a % b != 0) & ((a < 0) != (b < 0)));
}

/// Local <-> UTC seconds of one zone, with the offset of the last answer kept: a run of
/// nearby times asks the library once.
class ZoneCursor {
  public:
    explicit ZoneCursor(const TimeZone& zone) noexcept;
    /// The UTC seconds of local seconds since 1970, gaps and overlaps as the header says;
    /// `skipped` (when given) tells whether the local time fell in a gap.
    std::int64_t utcSeconds(std::int64_t localSeconds, TimeZone::Choose choose,
                            bool* skipped = nullptr);
    /// The offset in seconds at UTC seconds since 1970.
    std::int32_t offsetAt(std::int64_t utcSeconds);

  private:
    void remember(std::int64_t utcSeconds);
    const void* zone_;
    bool valid_ = false;
    std::int64_t begin_ = 0, end_ = 0, offset_ = 0;
};

/// "" when the hours are sound, else what is wrong with them.
std::string checkHours(const DayHours& h);

inline constexpr int kBlockShift = 9;
inline constexpr std::int64_t kBlockDays = std::int64_t{1} << kBlockShift;
/// The UTC days of int64 instants, floorDiv(t, kNanosPerDay), run from -kDayShift to
/// kDayShift - 1.
inline constexpr std::int64_t kDayShift = 106752;
inline constexpr std::size_t kBlocks = (2 * kDayShift + kBlockDays - 1) / kBlockDays;
/// Events a day may have for isOpen's four comparisons; a day with more asks its block.
inline constexpr std::uint32_t kFastEvents = 4;

/// One UTC day for isOpen in 64 bits: event k's minute since the day's start (0 to 1440) in
/// bits 12k to 12k + 11, 4095 for none; bit 48 set when the day starts open; bit 63 set when
/// the word holds the day. Events on whole minutes (every market's, past the local mean
/// times of the 19th century) are at or before an instant exactly when their minute is at or
/// before the instant's whole minute. 0 (as allocated) is a day not laid out yet, or one
/// with more events or events off the minute, which its block answers.
using DayWord = std::uint64_t;
inline constexpr DayWord kDayWordHeld = DayWord{1} << 63;
inline constexpr DayWord kDayWordOpen = DayWord{1} << 48;
inline constexpr DayWord kNoMinute = 4095;
/// One DayWord for every UTC day of int64 instants, index day + kDayShift.
inline constexpr std::size_t kFlatDays = 2 * kDayShift;
struct FreeDeleter {
    void operator()(void* p) const noexcept { std::free(p); }
};

struct Block {
    Instant start = 0, end = 0;        // the block's instants, [start, end], clamped to int64
    std::vector<Instant> events;        // sorted; then kFastEvents of INT64_MAX
    std::vector<std::int64_t> cum;      // trading time in [events[0], events[i])
    std::uint32_t count = 0;            // the real events
    std::uint32_t maxPerDay = 0;        // the most events any day holds
    std::int64_t total = 0;             // trading time in [start, end)
    std::array<std::uint32_t, kBlockDays + 1> first{};  // first event at or after each day

    /// Events at or before t (t inside the block).
    std::uint32_t rank(Instant t) const noexcept;
    /// Trading time in [events[0], t).
    std::int64_t timeBefore(Instant t) const noexcept;
};

struct MarketData {
    MarketSpec spec;
    TimeZone zone;
    mutable std::array<std::atomic<const Block*>, kBlocks> blocks{};
    mutable std::mutex building;
    // Allocated zeroed by calloc, so the pages of days nobody asks about are never touched.
    std::unique_ptr<DayWord[], FreeDeleter> flat;

    ~MarketData();
    std::optional<DayHours> hoursOn(StandardDate date) const;
    /// The block of UTC day index `b`, laid out on first use.
    const Block& block(std::size_t b) const;
    const Block& blockOf(Instant t) const {
        const auto day = floorDiv(t, kNanosPerDay) + kDayShift;
        const Block* p = blocks[static_cast<std::size_t>(day >> kBlockShift)].load(
            std::memory_order_acquire);
        return p ? *p : block(static_cast<std::size_t>(day >> kBlockShift));
    }
};

/// isOpen of one instant, the long way (through its block).
bool isOpenAt(const MarketData& m, Instant t);

}  // namespace vok::detail
