// Random input, fixed seed: pictures, typed text and INI files built from bytes that matter
// to their grammars (and some that do not). Beyond not crashing (run it under the
// sanitizers), every round checks the properties the headers promise.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "runtime/civil_date.h"
#include "runtime/decimal.h"
#include "runtime/error_state.h"
#include "runtime/ini_file.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "runtime/unicode.h"
#include "temp_dir.h"

namespace {

using rt::Picture;
using i64 = std::int64_t;

// All draws come from one engine, so the seed fixes the sequence, and a draw added or moved
// changes the input of everything after it.
class Bytes {
  public:
    explicit Bytes(std::uint32_t seed) : random_(seed) {}

    // Gives 0 to n - 1; n must not be zero, as it is the divisor. The standard fixes the engine's
    // output but not that of std::uniform_int_distribution, so the remainder keeps the numbers the
    // same across libraries.
    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(random_() % n); }

    /// Up to maxLength bytes, mostly from `alphabet`, now and then any byte at all.
    std::string text(std::string_view alphabet, std::uint32_t maxLength) {
        // The + 1 lets the full length come up, and an empty text too.
        std::string out(below(maxLength + 1), ' ');
        // One character in 16 is drawn from all 256 byte values, NUL included. The alphabet must
        // not be empty, and a character repeated in it comes up more often.
        for (char& c : out)
            c = below(16) == 0 ? static_cast<char>(below(256)) : alphabet[below(alphabet.size())];
        return out;
    }

    // Picks one of four ranges with equal chance, because evenly spread 64-bit numbers would
    // hardly ever land on a real date or time.
    i64 value() {
        // 8640000 is the last time within a day and 8640001 the first past it; 109211 is the day
        // number of 2099-12-31.
        static constexpr i64 kEdges[] = {0,
                                         1,
                                         -1,
                                         99,
                                         100,
                                         8640000,
                                         8640001,
                                         109211,
                                         std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max(),
                                         std::numeric_limits<i64>::min(),
                                         std::numeric_limits<i64>::max()};
        switch (below(4)) {
            case 0:
                return kEdges[below(std::size(kEdges))];
            case 1:
                // The cast comes before the subtraction, which would wrap in unsigned arithmetic.
                // The range is -100000 to 99999.
                return static_cast<i64>(below(200000)) - 100000;
            case 2:
                // Dropping one bit leaves 0 to 2147483647, which still fits a 32-bit day number.
                return static_cast<i64>(random_() >> 1);
            default:
                // One half is widened first, since shifting a 32-bit number by 32 is undefined.
                // The top bit makes about half of these negative.
                return static_cast<i64>((std::uint64_t{random_()} << 32) | random_());
        }
    }

  private:
    std::mt19937 random_;
};

// A third of the names come from the fixed list and the rest are a letter with a random tail.
// Either may be refused by the parser, and the caller skips those.
std::string pictureText(Bytes& bytes) {
    static const char* const kValid[] = {"S5",   "N6",     "N03",  "N-6", "N$9.2", "N-$30.2",
                                         "N30",  "N-020",  "N7.2", "D1",  "D2",    "D3",
                                         "D4",   "T2",     "T3",   "T6",  "S1",    "N_4",
                                         "S999", "N99999", "S-1",  "N0",  "@D4",   "N999999999"};
    if (bytes.below(3) == 0) return kValid[bytes.below(std::size(kValid))];
    // The literal has nine characters, so an index below 9 never reaches its terminating NUL.
    std::string out(1, "SNDTsndt@"[bytes.below(9)]);
    return out + bytes.text("0123456789-$_.2 @", 12);
}

/// The text a typed entry might hold for a picture of this kind.
std::string typedText(Bytes& bytes, const Picture& p) {
    // The alphabet follows the picture's kind so that some of the text is accepted. The month
    // names only supply letters, which are drawn one at a time.
    switch (p.kind()) {
        case Picture::Kind::Date:
            return bytes.text("0123456789/ ,FebJanuarySeptember", 24);
        case Picture::Kind::Time:
            return bytes.text("0123456789:. AMPamp", 16);
        default:
            return bytes.text("0123456789-$. ", 40);
    }
}

// Each round goes both ways: a number is shown and read back, then typed text is read and, if
// accepted, checked against what the picture can show.
TEST(Fuzz, PicturesFormatToTheirWidthAndReadBackWhatTheyShow) {
    Bytes bytes(20261222);
    int parsed = 0;
    for (int round = 0; round < 20000; ++round) {
        const std::string name = pictureText(bytes);
        const std::optional<Picture> p = Picture::parse(name);
        if (!p) continue;
        ++parsed;
        ASSERT_GE(p->width(), 1) << name;
        ASSERT_LE(p->width(), 65535) << name;
        const auto width = static_cast<std::size_t>(p->width());
        const i64 value = bytes.value();
        const std::string shown = p->formatNumber(value);
        // A date of style 4 may come out shorter than the picture; everything else must fill the
        // width exactly.
        if (p->kind() == Picture::Kind::Date && p->style() == 4)
            ASSERT_LE(shown.size(), width) << name << ' ' << value;
        else
            ASSERT_EQ(shown.size(), width) << name << ' ' << value;
        // A full width of # is how a picture shows a value it cannot hold.
        const bool hashes = shown == std::string(width, '#');

        switch (p->kind()) {
            case Picture::Kind::Number:
                // Every value that shows reads back, and one that does not is refused.
                if (hashes)
                    ASSERT_FALSE(p->parseNumber(std::to_string(value))) << name << ' ' << value;
                else
                    ASSERT_EQ(p->parseNumber(shown), value) << name << " '" << shown << "'";
                break;
            case Picture::Kind::Date: {
                // Day numbers have 32 bits. A wider value must show as #, not be cut down:
                // 4294967297 would otherwise turn into day 1.
                const bool inDays = value >= std::numeric_limits<std::int32_t>::min() &&
                                    value <= std::numeric_limits<std::int32_t>::max();
                if (!inDays) {
                    ASSERT_TRUE(hashes) << name << ' ' << value;
                    break;
                }
                const auto day = static_cast<std::int32_t>(value);
                const std::int32_t year = rt::civilFromDays(day).year;
                // Day 0 is the exception that shows without #, whatever year it would convert to.
                ASSERT_EQ(hashes, day != 0 && (year < 1 || year > 9999)) << name << ' ' << value;
                // Style 1 is held to reading back only for 1950 to 2049, a span of one hundred
                // years.
                if (hashes || (p->style() == 1 && (year < 1950 || year > 2049))) break;
                ASSERT_EQ(p->parseDate(shown), day) << name << " '" << shown << "'";
                break;
            }
            case Picture::Kind::Time: {
                // T2 counts hours past the day as far as two digits go; a time typed in is
                // one of the day, so only those read back.
                const i64 last = p->style() == 2 ? 36000000 : 8640000;
                // Times count hundredths of a second from 1 at midnight, so 36000000 is the last
                // one before 100 hours. Zero is no time of day, yet must not show as #.
                ASSERT_EQ(hashes, value != 0 && (value < 1 || value > last)) << name << value;
                if (hashes || value == 0 || value > 8640000) break;
                // Shown to the minute (T2, T3) or the second (T6).
                const i64 step = p->style() == 6 ? 100 : 6000;
                // Subtracting 1 before the division puts midnight at 0. For 3878901 (10:46:29) and
                // a step of 6000, 3878900 / 6000 = 646 minutes, which gives 3876001, or 10:46:00.
                ASSERT_EQ(p->parseTime(shown), (value - 1) / step * step + 1) << name << value;
                break;
            }
            case Picture::Kind::Text:
                ASSERT_EQ(shown, p->formatText(std::to_string(value)));
                break;
        }

        // Typed text: whatever is accepted is a value the picture can show.
        const std::string typed = typedText(bytes, *p);
        // All three parsers are called whatever the kind of the picture, so each also meets
        // pictures and text not meant for it.
        if (const auto n = p->parseNumber(typed); n && p->kind() == Picture::Kind::Number) {
            ASSERT_NE(p->formatNumber(*n).front(), '#') << name << " '" << typed << "'";
        }
        if (const auto d = p->parseDate(typed); d && *d != 0) {
            const std::int32_t year = rt::civilFromDays(*d).year;
            ASSERT_TRUE(year >= 1 && year <= 9999) << name << " '" << typed << "'";
            // Style 1 is left out because an accepted date may lie outside the years it can read
            // back.
            if (p->style() != 1) {
                ASSERT_EQ(p->parseDate(p->formatDate(*d)), *d) << name << " '" << typed << "'";
            }
        }
        if (const auto t = p->parseTime(typed)) {
            ASSERT_TRUE(*t >= 0 && *t <= 8640000) << name << " '" << typed << "'";
        }
    }
    EXPECT_GT(parsed, 5000);  // the generator does reach the pictures
}

TEST(Fuzz, DecimalsStayWithinTheLimitAndReadBackTheirText) {
    Bytes bytes(7);
    for (int round = 0; round < 20000; ++round) {
        const std::string text = bytes.text("0123456789.-+ ", 24);
        const rt::Decimal a = rt::Decimal::parse(text);
        // Raw cents reach far past the limit, which random text seldom does, so limiting is
        // exercised as well.
        const rt::Decimal b = rt::Decimal::fromCents(bytes.value());
        // Dividing both ways also brings in zero divisors, since much of the random text parses to
        // zero.
        for (const rt::Decimal r : {a, b, a + b, a - b, a * b, a / b, b / a}) {
            ASSERT_LE(r.cents(), rt::Decimal::kLimitCents) << '"' << text << '"';
            ASSERT_GE(r.cents(), -rt::Decimal::kLimitCents) << '"' << text << '"';
            ASSERT_EQ(rt::Decimal::parse(r.str()), r) << r.str();
        }
    }
}

class FuzzIni : public core_test::TempDir {};

// Several names here are one section to the reader: "Main", "main" and "Main " differ only in case
// and blanks. The empty name stands for the keys before any header.
const char* const kSections[] = {"", "Main", "main", "A b", "[x", ";c", "#", "Main "};
const char* const kKeys[] = {"XPosit", "xposit", "k", "a b", " k ", "]", "[", "Main"};

// Half of the lines are noise, a quarter headers and a quarter keys, with a byte order mark in
// front of one file in four.
std::string iniText(Bytes& bytes) {
    std::string out;
    if (bytes.below(4) == 0) out = "\xEF\xBB\xBF";
    const std::uint32_t lines = bytes.below(12);
    for (std::uint32_t i = 0; i < lines; ++i) {
        switch (bytes.below(4)) {
            case 0:
                out += std::string(" [") + kSections[bytes.below(std::size(kSections))] + "] ";
                break;
            case 1:
                out += std::string(kKeys[bytes.below(std::size(kKeys))]) + "=" +
                       bytes.text("0123456789 \t-Yes", 6);
                break;
            default:
                out += bytes.text("[]=;# \t\rabkXPosit", 10);
        }
        // Only the last line may lack a break. The ending is chosen line by line, so one file can
        // mix both kinds.
        if (i + 1 < lines || bytes.below(2) == 0) out += bytes.below(3) == 0 ? "\r\n" : "\n";
    }
    return out;
}

// A name or value as the file holds it: blanks (and a stray carriage return) around it
// dropped.
std::string trimmedName(std::string text) {
    // Text of blanks alone ends up empty: the first erase removes it all, and in the second npos +
    // 1 wraps to 0.
    const std::string blanks = " \t\r";
    text.erase(0, text.find_first_not_of(blanks));
    text.erase(text.find_last_not_of(blanks) + 1);
    return text;
}

// A written value reads back cut at its first line break (or NUL), then trimmed, its
// ill-formed UTF-8 repaired.
std::string readBack(std::string value) {
    // The explicit length 3 keeps the NUL in the search set. Without a match the search gives
    // npos, and the minimum then leaves the value whole.
    value.resize(std::min(value.size(), value.find_first_of(std::string("\r\n\0", 3))));
    return rt::toValidUtf8(trimmedName(value));
}

// Decides which name pairs a write is expected to change, so it has to match names as the INI code
// does.
bool sameName(const std::string& a, const std::string& b) {
    return rt::equalsIgnoringCase(trimmedName(a), trimmedName(b));
}

TEST_F(FuzzIni, AWriteSetsItsKeyAndChangesNoOther) {
    Bytes bytes(1801);
    const std::string path = (dir_ / "fuzz.ini").string();
    for (int round = 0; round < 400; ++round) {
        const std::string before = iniText(bytes);
        core_test::spit(path, before);
        // Every name pair as read before the write.
        std::vector<std::string> was;
        // The default "\x01" tells an absent key from one that is present but empty. Sections run
        // outside and keys inside, the order in which the check after the write walks the list.
        for (const char* s : kSections)
            for (const char* k : kKeys) was.push_back(rt::iniRead(path, s, k, "\x01"));

        const std::string section = kSections[bytes.below(std::size(kSections))];
        const std::string key = kKeys[bytes.below(std::size(kKeys))];
        const std::string value = bytes.text("0123456789 -Yes=[];\n", 8);
        rt::clearError();
        const rt::IniStatus status = rt::iniWrite(path, section, key, value);
        const bool written = static_cast<bool>(status);
        ASSERT_EQ(written, status.message.empty()) << round;
        ASSERT_EQ(rt::errorCode(), 0) << round;  // a failure is returned, not left behind
        if (!written) {
            // A refused write must leave the file the same byte for byte.
            ASSERT_EQ(core_test::slurp(path), before) << round;
            continue;
        }

        std::size_t i = 0;
        for (const char* s : kSections) {
            for (const char* k : kKeys) {
                const std::string now = rt::iniRead(path, s, k, "\x01");
                // Several pairs can name the entry just written, and each of them must then read
                // the new value.
                if (sameName(s, section) && sameName(k, key))
                    ASSERT_EQ(now, readBack(value)) << round << " [" << s << "] " << k << '\n'
                                                    << before;
                else
                    ASSERT_EQ(now, was[i]) << round << " [" << s << "] " << k << '\n' << before;
                ++i;
            }
        }
    }
}

}  // namespace
