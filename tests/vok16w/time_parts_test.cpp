// Time decomposition, the time fields, the AM and PM tests, the parts and the DOS
// conversions.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string_view>

#include "runtime/clock.h"
#include "runtime/error_state.h"
#include "vok16w/vok16w.h"

namespace vok {

// Checks how a time number, counted in hundredths of a second from 1 at midnight, is taken apart,
// rebuilt and converted to and from the packed DOS form. The VOK_ routines leave results in the
// shared TimeParm fields, while the vok:: forms only return values, so many tests fill the fields
// with a known time, call a routine and compare all fields at once. The fixture resets the pending
// error and the fixed clock around each test, but not those fields. The printer gives readable
// failures and widens the packed bytes to int, which would otherwise print as characters.
void PrintTo(const TimeParts& p, std::ostream* os) {
    *os << "{time " << p.time << ", " << p.hours << ":" << p.minutes << ":" << p.seconds << "."
        << p.hundreds << ", packed " << int(p.packed.hours) << ":" << int(p.packed.minutes) << ":"
        << int(p.packed.seconds) << "." << int(p.packed.hundredths) << ", dos " << p.dos << ", '"
        << p.amPm.view() << "'}";
}

}  // namespace vok

namespace {

// Both ends of the type are used as times: taking the offset of 1 from this one would overflow, so
// it probes arithmetic done before a range test.
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// 10 * 360000 + 46 * 6000 + 29 * 100 + 56 is 3878956, and 1 is added because midnight is 1, not 0.
constexpr StandardTime k104629_56 = 3878957;  // 10:46:29.56
constexpr StandardTime kNoon = 4320001;
// The last valid number equals the hundredths in a day, 24 * 360000, because counting starts at 1.
constexpr StandardTime kLast = 8640000;  // 23:59:59.99
constexpr StandardDate kSomeDay = 71268;

// The time fields as one value, to compare them whole.
vok::TimeParts fields() {
    // The order must follow the members of vok::TimeParts; several share an integer type, so
    // swapped ones would still compile. The result is a snapshot that later calls do not alter.
    return {TimeParmTime,    TimeParmPacked,   TimeParmHours, TimeParmMinutes,
            TimeParmSeconds, TimeParmHundreds, TimeParmDos,   TimeParmAmPm};
}

// Reset parts holding only the time, as a rejected time decomposes.
vok::TimeParts rejected(StandardTime time) {
    // Default members are the reset state: zero numbers and a blank AM/PM text. The refused number
    // itself is kept.
    vok::TimeParts p;
    p.time = time;
    return p;
}

// Fills the fields with something that is neither reset nor the time under test.
void fillFieldsWithNoon() {
    // This is 12:00:01.23, PM, so hours, seconds, hundredths and the AM/PM text all differ from
    // their reset values; the minutes are 0 either way.
    VOK_TimeParm(kNoon + 123);
    // A failed ASSERT returns only from this helper; the calling test goes on.
    ASSERT_EQ(TimeParmHours, 12);
}

// The error state and the clock outlive a single test, so both are reset before and after. The
// name hides vok::TimeParts here, which is why the tests write that type out in full.
class TimeParts : public ::testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        rt::clearError();
        rt::setFixedClock(std::nullopt);
    }
    static void fixClock(StandardTime time) { rt::setFixedClock(rt::Moment{kSomeDay, time}); }
};

// The answer is 0 for a valid time and 1 for a rejected one, the reverse of a yes/no test.
TEST_F(TimeParts, TimeValidAcceptsOneDay) {
    const struct {
        StandardTime time;
        int valid;
    } cases[] = {{0, 1},     {-1, 1},        {kLast + 1, 1}, {1, 0},
                 {kLast, 0}, {kInt32Min, 1}, {kInt32Max, 1}, {kNoon, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(VOK_TimeValid(c.time), c.valid) << c.time;
        EXPECT_EQ(vok::timeValid(c.time), c.valid) << c.time;
    }
}

// AM covers 1 to 4320000 and PM 4320001 to 8640000. For a time outside the day both answer 0, so
// "not AM" does not imply PM.
TEST_F(TimeParts, AmAndPmMeetAtNoon) {
    const struct {
        StandardTime time;
        int am, pm;
    } cases[] = {
        {1, 1, 0},          // midnight
        {kNoon - 1, 1, 0},  // 11:59:59.99
        {kNoon, 0, 1},
        {kLast, 0, 1},
        {0, 0, 0},  // no time: the field stays blank, neither
                    // test answers 1
        {-1, 0, 0},
        {kLast + 1, 0, 0},
        {kInt32Min, 0, 0},
        {kInt32Max, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VOK_IsTimeAM(c.time), c.am) << c.time;
        EXPECT_EQ(VOK_IsTimePM(c.time), c.pm) << c.time;
        EXPECT_EQ(vok::isTimeAM(c.time), c.am) << c.time;
        EXPECT_EQ(vok::isTimePM(c.time), c.pm) << c.time;
    }
}

TEST_F(TimeParts, AmAndPmGiveZeroWhileAnErrorIsPendingButThePartsDoNot) {
    rt::setError(2, "file not found");
    // 10:46 is AM, yet the pending error forces the answer to 0. The fields must be read right
    // after this call, before the next one overwrites them.
    EXPECT_EQ(VOK_IsTimeAM(k104629_56), 0);
    // The decomposition ran all the same.
    EXPECT_EQ(TimeParmAmPm, "AM");
    EXPECT_EQ(TimeParmHours, 10);
    EXPECT_EQ(VOK_IsTimePM(kNoon), 0);
    EXPECT_EQ(TimeParmAmPm, "PM");
    fixClock(k104629_56);
    EXPECT_EQ(VOK_IsTimeAM(), 0);

    // The part routines ignore the pending error and still return their values.
    EXPECT_EQ(VOK_Hours(k104629_56), 10);
    EXPECT_EQ(VOK_Minutes(k104629_56), 46);
    EXPECT_EQ(VOK_Seconds(k104629_56), 29);
    EXPECT_EQ(VOK_Hundreds(k104629_56), 56);

    rt::clearError();
    // The same argument now gives 1, which shows that the earlier 0 came from the error alone.
    EXPECT_EQ(VOK_IsTimeAM(k104629_56), 1);
}

TEST_F(TimeParts, EachPartRoutineLeavesTheWholeDecomposition) {
    const struct {
        const char* name;
        std::int32_t (*routine)(StandardTime);
        std::int32_t expected;
    } routines[] = {{"Hours", VOK_Hours, 10},
                    {"Minutes", VOK_Minutes, 46},
                    {"Seconds", VOK_Seconds, 29},
                    {"Hundreds", VOK_Hundreds, 56}};
    // The packed bytes run from hundredths up to hours. The DOS value is 10 * 2048 + 46 * 32 + 14
    // = 21966, with 14 for 29 seconds halved and rounded down.
    const vok::TimeParts expected{k104629_56, {56, 29, 46, 10},  10, 46, 29, 56,
                                  21966,      FixedText<2>("AM")};
    for (const auto& r : routines) {
        // Refilled for each routine, since all four leave identical fields and a routine that
        // stored nothing would otherwise pass on its predecessor's.
        fillFieldsWithNoon();
        EXPECT_EQ(r.routine(k104629_56), r.expected) << r.name;
        EXPECT_EQ(fields(), expected) << r.name;
        EXPECT_EQ(TimeParmDos, 21966) << r.name;
        EXPECT_EQ(TimeParmAmPm, "AM") << r.name;
    }
    EXPECT_EQ(vok::decomposeTime(k104629_56), expected);
    EXPECT_EQ(vok::hours(k104629_56), 10);
    EXPECT_EQ(vok::minutes(k104629_56), 46);
    EXPECT_EQ(vok::seconds(k104629_56), 29);
    EXPECT_EQ(vok::hundreds(k104629_56), 56);
}

// Every decomposition starts from reset fields, so a rejected time cannot show what the
// call before it left.
TEST_F(TimeParts, RejectedTimeResetsEveryFieldButTheTime) {
    for (const StandardTime t : {0, -1, kLast + 1, kInt32Min, kInt32Max}) {
        fillFieldsWithNoon();
        EXPECT_EQ(VOK_Hours(t), 0) << t;
        EXPECT_EQ(fields(), rejected(t)) << t;
        EXPECT_EQ(TimeParmAmPm.view(), "  ") << t;
        // The call to VOK_Hours has just reset the fields, so they need new content before
        // VOK_TimeParm can be seen to reset them.
        fillFieldsWithNoon();
        VOK_TimeParm(t);
        EXPECT_EQ(fields(), rejected(t)) << t;
        EXPECT_EQ(vok::decomposeTime(t), rejected(t)) << t;
        // The bitwise OR is 0 only if all four parts are 0.
        EXPECT_EQ(vok::hours(t) | vok::minutes(t) | vok::seconds(t) | vok::hundreds(t), 0) << t;
    }
}

// The times passed have 10 and 16 hours while the fields hold 12, so a stray store would show.
TEST_F(TimeParts, ValueFormsTouchNoField) {
    fillFieldsWithNoon();
    const vok::TimeParts before = fields();
    (void)vok::decomposeTime(k104629_56);
    (void)vok::isTimeAM(k104629_56);
    (void)vok::hours(k104629_56);
    (void)vok::dosFromTime(k104629_56);
    (void)vok::timeFromDos(33290);
    EXPECT_EQ(fields(), before);
}

TEST_F(TimeParts, OmittedTimeIsTheClocksAndTakenUntested) {
    fixClock(k104629_56);
    fillFieldsWithNoon();
    VOK_TimeParm();
    EXPECT_EQ(fields(), vok::decomposeTime(k104629_56));
    EXPECT_EQ(VOK_IsTimeAM(), 1);
    EXPECT_EQ(VOK_IsTimePM(), 0);
    fixClock(kNoon);
    EXPECT_EQ(VOK_IsTimeAM(), 0);
    EXPECT_EQ(VOK_IsTimePM(), 1);

    // A clock fixed outside the day: TimeParm takes it without the test (it counts as PM,
    // not lying in 1..4320000, and packs like the runtime, all zero), while the AM and PM
    // tests run the tested decomposition and answer 0.
    for (const StandardTime t : {0, kLast + 1, kInt32Min}) {
        fixClock(t);
        VOK_TimeParm();
        // Everything is in its reset state except the AM/PM text, which the untested path sets to
        // PM.
        vok::TimeParts expected = rejected(t);
        expected.amPm = "PM";
        EXPECT_EQ(fields(), expected) << t;
        EXPECT_EQ(VOK_IsTimeAM(), 0) << t;
        EXPECT_EQ(VOK_IsTimePM(), 0) << t;
        // The AM/PM text was "PM" after VOK_TimeParm; the two tests above have since reset it, so
        // the order of these checks matters.
        EXPECT_EQ(TimeParmAmPm.view(), "  ") << t;
    }
}

// DOS time counts in steps of two seconds: 201 is exactly 2.00 seconds after midnight and gives 1,
// while 200 is 1.99 seconds and still gives 0.
TEST_F(TimeParts, CTimeDosStoresOnlyTheDosTime) {
    const struct {
        StandardTime time;
        DosTime dos;
    } cases[] = {
        {kLast, 49021},       // 23:59:58
        {k104629_56, 21966},  // 10:46:28
        {1, 0},               // midnight is DOS time 0 too
        {201, 1},             // 00:00:02.00
        {200, 0},             // 00:00:01.99
        {5858001, 33290},     // 16:16:20
    };
    for (const auto& c : cases) {
        fillFieldsWithNoon();
        // Taken before the call, so every field except the DOS one must still describe noon.
        vok::TimeParts expected = fields();
        expected.dos = c.dos;
        EXPECT_EQ(VOK_CTimeDos(c.time), c.dos) << c.time;
        EXPECT_EQ(fields(), expected) << c.time;
        EXPECT_EQ(vok::dosFromTime(c.time), c.dos) << c.time;
    }
    for (const StandardTime t : {0, -1, kLast + 1, kInt32Min, kInt32Max}) {
        fillFieldsWithNoon();
        const vok::TimeParts before = fields();
        // A rejected time returns 0, the same as midnight, and leaves even the DOS field as it
        // was, unlike the decomposition, which resets the fields.
        EXPECT_EQ(VOK_CTimeDos(t), 0) << t;
        EXPECT_EQ(fields(), before) << t;
        EXPECT_EQ(vok::dosFromTime(t), 0) << t;
    }
}

// The upper 5 bits are hours, the next 6 minutes and the low 5 seconds halved. 65535 therefore
// reads as 31, 63 and 2 * 31 = 62, and is converted as it stands.
TEST_F(TimeParts, DosTimeCStoresHoursMinutesSecondsWithoutARangeTest) {
    const struct {
        DosTime dos;
        StandardTime time;
        std::int32_t hours, minutes, seconds;
    } cases[] = {
        {33290, 5858001, 16, 16, 20},
        {21966, 3878801, 10, 46, 28},
        {49021, 8639801, 23, 59, 58},
        // All zero is midnight, as VOK_Time(0, 0, 0, 0) is.
        {0, 1, 0, 0, 0},
        // The bits hold more than a day has: 31:63:62 lies beyond 8640000.
        {65535, 31 * 360000 + 63 * 6000 + 62 * 100 + 1, 31, 63, 62},
        {24 << 11, 8640001, 24, 0, 0},
    };
    for (const auto& c : cases) {
        fillFieldsWithNoon();
        // The time, packed, hundredths, DOS and AM/PM fields keep the earlier noon values, so
        // after this routine the fields can describe two different times.
        vok::TimeParts expected = fields();
        expected.hours = c.hours;
        expected.minutes = c.minutes;
        expected.seconds = c.seconds;
        EXPECT_EQ(VOK_DOSTimeC(c.dos), c.time) << c.dos;
        EXPECT_EQ(fields(), expected) << c.dos;
        EXPECT_EQ(vok::timeFromDos(c.dos), c.time) << c.dos;
    }
    // The result is 11544201, beyond 8640000; a caller has to run the range test itself.
    EXPECT_EQ(VOK_TimeValid(VOK_DOSTimeC(65535)), 1);
}

// Omitted parts count as 0. The number is the plain sum of the parts plus 1, so 60 minutes become
// 1:00, and only a total beyond the day is rejected.
TEST_F(TimeParts, TimeFromPartsIsDecomposedAndReturnedEvenWhenRejected) {
    const struct {
        // All these calls run while the array is built, so the loop can compare return values but
        // not the fields each call left.
        StandardTime got;
        StandardTime expected;
        bool valid;
    } cases[] = {
        {VOK_Time(10, 12, 43, 25), 3676326, true},
        {VOK_Time(23, 12, 43, 99), 8356400, true},
        {VOK_Time(10, 12, 43), 3676301, true},
        {VOK_Time(10, 12), 3672001, true},
        {VOK_Time(10), 3600001, true},
        {VOK_Time(0, 0, 0, 0), 1, true},  // midnight, as VOK_DOSTimeC(0)
        {VOK_Time(25), 9000001, false},
        {VOK_Time(23, 59, 59, 99), kLast, true},
        {VOK_Time(24), kLast + 1, false},
        {VOK_Time(0, 60), 360001, true},  // minutes carry like a clock's
        {VOK_Time(255, 255, 255, 255), 255 * 366101 + 1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.expected);
        EXPECT_EQ(VOK_TimeValid(c.got) == 0, c.valid) << c.got;
    }
    EXPECT_EQ(VOK_Time(0, 0, 0, 0), VOK_DOSTimeC(0));

    fillFieldsWithNoon();
    EXPECT_EQ(VOK_Time(25, 0, 0, 0), 9000001);
    EXPECT_EQ(fields(), rejected(9000001));  // every field but the time reset
    EXPECT_EQ(VOK_Time(10, 12, 43, 25), 3676326);
    EXPECT_EQ(fields(), vok::decomposeTime(3676326));
    EXPECT_EQ(VOK_Time(0, 0, 0, 0), 1);
    EXPECT_EQ(TimeParmAmPm, "AM");
    EXPECT_EQ(vok::timeFromParts(10, 12, 43, 25), 3676326);
}

// Every time of the day: the parts match std::chrono's, rebuild the time through the four
// part routines and VOK_Time, and a round trip through the DosTime keeps the time with its
// seconds rounded down to even and its hundredths dropped.
TEST_F(TimeParts, EveryTimeOfTheDay) {
    using Centis = std::chrono::duration<std::int32_t, std::centi>;
    // ASSERT stops at the first wrong time instead of reporting up to 8640000 of them.
    for (StandardTime t = 1; t <= kLast; ++t) {
        // One is subtracted because chrono counts from 0 at midnight; subseconds then come out in
        // hundredths.
        const std::chrono::hh_mm_ss<Centis> hms{Centis{t - 1}};
        const vok::TimeParts p = vok::decomposeTime(t);
        ASSERT_EQ(p.hours, hms.hours().count()) << t;
        ASSERT_EQ(p.minutes, hms.minutes().count()) << t;
        ASSERT_EQ(p.seconds, hms.seconds().count()) << t;
        ASSERT_EQ(p.hundreds, hms.subseconds().count()) << t;
        ASSERT_EQ(p.amPm.view(), std::chrono::is_am(hms.hours()) ? "AM" : "PM") << t;
        ASSERT_EQ(p.packed, (PackedTime{std::uint8_t(p.hundreds), std::uint8_t(p.seconds),
                                        std::uint8_t(p.minutes), std::uint8_t(p.hours)}))
            << t;

        const std::int32_t h = VOK_Hours(t), m = VOK_Minutes(t), s = VOK_Seconds(t),
                           c = VOK_Hundreds(t);
        ASSERT_EQ(h * 360000 + m * 6000 + s * 100 + c + 1, t);
        // The casts lose nothing, as the largest part is 99.
        ASSERT_EQ(VOK_Time(std::uint8_t(h), std::uint8_t(m), std::uint8_t(s), std::uint8_t(c)), t);

        const DosTime dos = VOK_CTimeDos(t);
        ASSERT_EQ(dos, p.dos) << t;
        // 200 hundredths are one DOS step: for 8640000, 8639999 / 200 is 43199, which gives
        // 8639801, or 23:59:58.
        ASSERT_EQ(VOK_DOSTimeC(dos), (t - 1) / 200 * 200 + 1) << t;
    }
}

}  // namespace
