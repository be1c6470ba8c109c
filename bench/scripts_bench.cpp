// Word capitalisation and name parsing on ASCII and on other scripts. Two floors, measured
// in the same run and timed the same way: the routines as they were when text was ASCII
// only (copied below, byte for byte in what they do), against which the ASCII path must be
// no slower; and the ASCII path itself, against which each other script must stay within
// twice its time. The texts of each script have the shape of the ASCII one: about as many
// characters and words.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "ratio_reporter.h"
#include "vok16w/names.h"
#include "vok16w/strings.h"

namespace {

struct Sample {
    const char* script;
    std::string_view caps;   // for VOK_CapsStr
    std::string_view parse;  // for VOK_Parse
};

const Sample kSamples[] = {
    {"ascii", "GONE WITH THE WIND by margaret mitchell AND the old man and the sea",
     "Mr. John Quincy Adams"},
    {"polish",
     "PAN TADEUSZ czyli ostatni zajazd NA litwie \u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 "
     "ja\u017a\u0144 \u0142\u00f3d\u017a \u015bwi\u0119ty",
     "Pan \u0141ukasz J\u00f3zef \u017b\u00f3\u0142kiewski"},
    {"turkish",
     "I\u015eIK YILMAZ ve \u0130smail \u00f6zt\u00fcrk \u00e7a\u011flar \u0131\u015f\u0131k "
     "g\u00fcne\u015f do\u011fan \u015fahin",
     "Bay \u0130smail I\u015f\u0131k Y\u0131lmaz"},
    {"greek",
     "\u039f\u0394\u03a5\u03a3\u03a3\u0395\u0391\u03a3 \u0395\u039b\u03a5\u03a4\u0397\u03a3 "
     "\u03c4\u03bf \u03ac\u03be\u03b9\u03bf\u03bd \u03b5\u03c3\u03c4\u03af \u03ba\u03b1\u03b9 "
     "\u03bf \u03ae\u03bb\u03b9\u03bf\u03c2 \u03bf "
     "\u03b7\u03bb\u03b9\u03ac\u03c4\u03bf\u03c1\u03b1\u03c2 "
     "\u03bc\u03bf\u03bd\u03bf\u03b3\u03c1\u03ac\u03bc\u03bc\u03b1\u03c4\u03b1",
     "\u03ba. \u039f\u03b4\u03c5\u03c3\u03c3\u03ad\u03b1\u03c2 "
     "\u0391\u03bb\u03b5\u03c0\u03bf\u03c5\u03b4\u03ad\u03bb\u03b7\u03c2 "
     "\u0395\u03bb\u03cd\u03c4\u03b7\u03c2"},
    {"chinese",
     "\u738b\u5c0f\u660e \u674e\u767d \u675c\u752b \u9759\u591c\u601d "
     "\u5e8a\u524d\u660e\u6708\u5149 \u7591\u662f\u5730\u4e0a\u971c \u4e3e\u5934\u671b\u660e\u6708 "
     "\u4f4e\u5934\u601d\u6545\u4e61 \u6625\u7720\u4e0d\u89c9\u6653 \u5904\u5904\u95fb\u557c\u9e1f "
     "\u591c\u6765\u98ce\u96e8\u58f0 \u82b1\u843d\u77e5\u591a\u5c11",
     "\u5148\u751f \u738b\u5c0f\u660e \u674e\u5927\u4e3a \u5f20\u4e09\u4e30"},
    {"emoji",
     "\U0001F44D\U0001F3FD great WORK e\u0301le\u0300ve zoe\u0308 \U0001F1F5\U0001F1F1 team "
     "\U0001F469\U0001F3FB\u200D\U0001F4BB and the old man and the sea",
     "Ms. Zoe\u0308 \U0001F44D\U0001F3FD Smith\u00f3w"},
};

// ---- the routines as they were: ASCII case, one byte a character -----------------------

char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}
std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return out;
}
std::string_view trimRight(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

constexpr std::size_t kResultSize = 255;

std::string capsBefore(std::string_view StringIn) {
    const auto appendCut = [](std::string& result, std::string_view more) {
        result.resize(trimRight(result).size());
        result.append(more.substr(0, kResultSize - std::min(kResultSize, result.size())));
    };
    const std::string_view text = trimRight(StringIn);
    std::size_t pos = 0;
    std::string word;
    const auto takeWord = [&] {
        const std::size_t blank = std::min(text.find(' ', pos), text.size());
        word = lowerAscii(text.substr(pos, blank - pos));
        if (!word.empty()) word[0] = upperAscii(word[0]);
        pos = std::min(text.find_first_not_of(' ', blank), text.size());
    };
    std::string result;
    takeWord();
    appendCut(result, word);
    while (pos < text.size() && result.size() < kResultSize) {
        takeWord();
        appendCut(result, " " + word);
    }
    result.resize(trimRight(result).size());
    return result;
}

struct Field255 {
    std::array<char, 255> chars;
    Field255() { chars.fill(' '); }
    void assign(std::string_view s) {
        const std::size_t n = std::min(chars.size(), s.size());
        std::char_traits<char>::move(chars.data(), s.data(), n);
        std::fill(chars.begin() + static_cast<std::ptrdiff_t>(n), chars.end(), ' ');
    }
    std::string str() const { return std::string(chars.data(), chars.size()); }
};

std::string parseBefore(std::string_view Salute, std::uint8_t Which) {
    constexpr auto npos = std::string_view::npos;
    Field255 first, last;
    const auto part = [](std::string_view s, std::size_t from, std::size_t to) {
        return s.substr(from, to - from);
    };
    const std::string_view s = trimRight(Salute);
    const auto done = [&] { return Which == 0 ? first.str() : last.str(); };
    const std::size_t b1 = s.find(' ');
    if (b1 == npos) return done();
    const std::size_t b2 = s.find(' ', b1 + 1);
    if (b2 == npos) {
        first.assign(part(s, 0, b1));
        last.assign(s.substr(b1 + 1));
        return done();
    }
    const std::size_t b3 = s.find(' ', b2 + 1);
    if (b3 == npos) {
        const std::string_view third = s.substr(b2 + 1);
        if (third.size() >= 3) {
            const std::string_view second = part(s, b1 + 1, b2);
            first.assign(second.size() >= 2 ? second : part(s, 0, b2));
            last.assign(third);
        } else {
            first.assign(part(s, 0, b1));
            last.assign(part(s, b1 + 1, b2));
        }
        return done();
    }
    const std::size_t b4 = s.find(' ', b3 + 1);
    const std::string_view fourth = part(s, b3 + 1, b4 == npos ? s.size() : b4);
    if (fourth.size() >= 3) {
        first.assign(part(s, b1 + 1, b3));
        last.assign(fourth);
    } else {
        first.assign(part(s, b1 + 1, b2));
        last.assign(part(s, b2 + 1, b3));
    }
    return done();
}

// ---- the benchmarks -------------------------------------------------------------------

void CapsStrBefore(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(capsBefore(kSamples[0].caps));
}
BENCHMARK(CapsStrBefore);

void ParseBefore(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(parseBefore(kSamples[0].parse, 1));
}
BENCHMARK(ParseBefore);

void CapsStr(benchmark::State& state) {
    const std::string_view text = kSamples[state.range(0)].caps;
    for (auto _ : state) benchmark::DoNotOptimize(VOK_CapsStr(text));
}
void Parse(benchmark::State& state) {
    const std::string_view text = kSamples[state.range(0)].parse;
    for (auto _ : state) benchmark::DoNotOptimize(VOK_Parse(text, 1));
}
BENCHMARK(CapsStr)->DenseRange(0, std::size(kSamples) - 1);
BENCHMARK(Parse)->DenseRange(0, std::size(kSamples) - 1);

}  // namespace

int main(int argc, char** argv) {
    // The copies above must still give what the routines give on ASCII, or the floor is
    // not the routine as it was.
    if (capsBefore(kSamples[0].caps) != VOK_CapsStr(kSamples[0].caps) ||
        parseBefore(kSamples[0].parse, 1) != VOK_Parse(kSamples[0].parse, 1)) {
        std::fprintf(stderr, "the routines as they were no longer match on ASCII\n");
        return 1;
    }
    bench::RatioReporter reporter;
    if (!bench::runBenchmarks(argc, argv, reporter)) return 1;

    // The goals: ASCII no slower than the routines as they were, every other script within
    // twice ASCII. A line with a goal says whether it is met; the last line counts the misses.
    int missed = 0, goals = 0;
    const auto ratio = [&](const char* what, const std::string& a, const std::string& b,
                           double goal = 0) {
        const double x = reporter.get(a), y = reporter.get(b);
        if (x <= 0 || y <= 0) return;
        std::printf("ratio %-28s = %5.2f", what, x / y);
        if (goal > 0) {
            ++goals;
            const bool met = x / y <= goal;
            missed += !met;
            std::printf("   goal <= %.2f: %s", goal, met ? "met" : "MISSED");
        }
        std::printf("\n");
    };
    ratio("capsstr_ascii/before", "CapsStr/0", "CapsStrBefore", 1.0);
    ratio("parse_ascii/before", "Parse/0", "ParseBefore", 1.0);
    for (std::size_t i = 1; i < std::size(kSamples); ++i) {
        const std::string n = std::to_string(i);
        ratio((std::string("capsstr_") + kSamples[i].script + "/ascii").c_str(), "CapsStr/" + n,
              "CapsStr/0", 2.0);
        ratio((std::string("parse_") + kSamples[i].script + "/ascii").c_str(), "Parse/" + n,
              "Parse/0", 2.0);
        // The same against the routines on ASCII as they were.
        ratio((std::string("capsstr_") + kSamples[i].script + "/ascii_before").c_str(),
              "CapsStr/" + n, "CapsStrBefore");
        ratio((std::string("parse_") + kSamples[i].script + "/ascii_before").c_str(), "Parse/" + n,
              "ParseBefore");
    }
    if (goals > 0) std::printf("goals missed: %d of %d\n", missed, goals);
    return 0;
}
