// The time routines window: every toolbox time routine beside its arguments and result.
// The bindings below are both the fill after opening (in their order) and the recompute
// table: a change of an input recomputes, in the same order, the rows that list it. All
// state lives in the object, so two windows opened from the menu never share a field.
// The time fields hold the toolbox's StandardTime itself rather than the packed form, in
// which midnight and no time are the same four zeros: here midnight (1) can be tried, 0
// stays a blank field, and a DosTime past the day shows what the routine returns.

#include <cstdint>

#include "runtime/clock.h"
#include "runtime/fixed_text.h"
#include "runtime/packed.h"
#include "vok16w/times.h"
#include "windows.h"
#include "windows/time_routines.h"

namespace vedivir {
namespace {

StandardDate day(rt::PackedDate d) {
    return rt::unpackDate(d);
}

class TimeRoutines final : public TableWindow<defs::kTimeRoutines, "TimeRoutines"> {
  public:
    // Control 1 is a prompt, which hands the focus on to the field after it: TimeIn.
    TimeRoutines() : TableWindow("TimeIn") {}

  private:
    std::vector<Binding> bindings() override {
        const auto now = [this] { return opened_.time; };
        return {
            // One reading of the clock for every "now" below, so that the end of the span
            // cannot pass midnight between its date and its time.
            run({}, [this] { opened_ = rt::now(); }),
            input<"TimeIn">(timeIn_, now),
            input<"StdTime">(stdTime_, now),
            input<"DosShort">(dosShort_, DosTime{33290}),
            result<"TimeValid">(timeValid_, {"TimeIn"}, [this] { return VOK_TimeValid(timeIn_); }),
            result<"IsAM">(isAM_, {"TimeIn"}, [this] { return VOK_IsTimeAM(timeIn_); }),
            result<"IsPM">(isPM_, {"TimeIn"}, [this] { return VOK_IsTimePM(timeIn_); }),
            result<"DosResult">(dosResult_, {"StdTime"}, [this] { return VOK_CTimeDos(stdTime_); }),
            result<"FromDos">(fromDos_, {"DosShort"}, [this] { return VOK_DOSTimeC(dosShort_); }),
            input<"HrsIn">(hrsIn_, std::uint8_t{10}),
            input<"MinsIn">(minsIn_, std::uint8_t{12}),
            input<"SecsIn">(secsIn_, std::uint8_t{43}),
            input<"HundIn">(hundIn_, std::uint8_t{25}),
            result<"FromParts">(fromParts_, {"HrsIn", "MinsIn", "SecsIn", "HundIn"},
                                [this] { return VOK_Time(hrsIn_, minsIn_, secsIn_, hundIn_); }),
            input<"HighDate">(highDate_, [this] { return opened_.date; }),
            input<"LowDate">(lowDate_, [this] { return opened_.date - 1300; }),
            input<"LowTime">(lowTime_, StandardTime{40000}),
            input<"HighTime">(highTime_, now),
            result<"Elapsed">(
                elapsed_, {"HighDate", "LowDate", "LowTime", "HighTime"},
                [this] { return VOK_Elapsed(day(lowDate_), lowTime_, day(highDate_), highTime_); }),
            result<"Span">(span_, {"HighDate", "LowDate", "LowTime", "HighTime"},
                           [this] {
                               return VOK_FindTime(day(lowDate_), lowTime_, day(highDate_),
                                                   highTime_);
                           }),
            result<"Hours">(hours_, {"TimeIn"}, [this] { return VOK_Hours(timeIn_); }),
            result<"Minutes">(minutes_, {"TimeIn"}, [this] { return VOK_Minutes(timeIn_); }),
            result<"Seconds">(seconds_, {"TimeIn"}, [this] { return VOK_Seconds(timeIn_); }),
            result<"Hundreds">(hundreds_, {"TimeIn"}, [this] { return VOK_Hundreds(timeIn_); }),
        };
    }

    void initLocals() override { elapsed_.clear(); }

    Step command(const rt::Event& e) override {
        if (e.control == id("Close") && e.kind == rt::EventKind::Accepted) {
            return returnStep();
        }
        return Step::Continue;
    }

    rt::Moment opened_{};
    // Bound fields; every input gets its value after opening.
    StandardTime timeIn_ = 0;
    StandardTime stdTime_ = 0;
    DosTime dosShort_ = 0;
    std::int16_t timeValid_ = 0;
    std::int16_t isAM_ = 0;
    std::int16_t isPM_ = 0;
    DosTime dosResult_ = 0;
    StandardTime fromDos_ = 0;
    std::uint8_t hrsIn_ = 0;
    std::uint8_t minsIn_ = 0;
    std::uint8_t secsIn_ = 0;
    std::uint8_t hundIn_ = 0;
    StandardTime fromParts_ = 0;
    rt::PackedDate highDate_{};
    rt::PackedDate lowDate_{};
    StandardTime lowTime_ = 0;
    StandardTime highTime_ = 0;
    rt::FixedText<35> elapsed_;  // the first 35 characters of the text
    std::int32_t span_ = 0;
    std::int32_t hours_ = 0;
    std::int32_t minutes_ = 0;
    std::int32_t seconds_ = 0;
    std::int32_t hundreds_ = 0;
};

}  // namespace

constinit const ProgramWindow kTimeRoutinesWindow = programWindow<TimeRoutines>();

}  // namespace vedivir
