// UTF-8, characters, blanks and case, and the fixed-length text over them.

#include <gtest/gtest.h>
#include <unicode/ubrk.h>
#include <unicode/ucasemap.h>
#include <unicode/uchar.h>

#include <string>
#include <string_view>
#include <utility>

#include "runtime/fixed_text.h"
#include "runtime/unicode.h"

namespace {

// Names from several scripts, as a user types them.
constexpr std::string_view kPolish =
    "\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82kiewski";  // Łukasz Żółkiewski
constexpr std::string_view kChinese = "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E";  // 王小明
constexpr std::string_view kThumb = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";  // 👍 + medium skin tone
constexpr std::string_view kCombined = "Zoe\xCC\x88";  // Zoë: e + combining diaeresis

TEST(Utf8, IllFormedSubpartsBecomeOneReplacementEach) {
    struct Case {
        const char* what;
        std::string_view in, out;
    };
    const Case cases[] = {
        {"well-formed", kPolish, kPolish},
        {"a stray continuation byte", "a\x80z", "a\xEF\xBF\xBDz"},
        {"a Latin-1 byte", "Zo\xEB", "Zo\xEF\xBF\xBD"},
        {"a truncated sequence is one subpart", "\xE2\x82z", "\xEF\xBF\xBDz"},
        {"truncated at the end", "ok\xF0\x9F\x91", "ok\xEF\xBF\xBD"},
        {"an overlong form: each byte", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a surrogate: each byte", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80",
         std::string_view("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD")},
        {"a lead byte then ASCII",
         "\xC3"
         "A",
         "\xEF\xBF\xBD"
         "A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::toValidUtf8(c.in), c.out) << c.what;
        EXPECT_EQ(rt::isUtf8(c.in), c.in == c.out) << c.what;
        EXPECT_TRUE(rt::isUtf8(rt::toValidUtf8(c.in))) << c.what;
    }
}

TEST(Utf8, FileTextThatIsNoUtf8IsLatin1) {
    EXPECT_EQ(rt::decodeFileText("Zo\xEB M\xFCller"), "Zo\xC3\xAB M\xC3\xBCller");
    EXPECT_EQ(rt::decodeFileText(kPolish), kPolish);  // UTF-8 stays as it is
    EXPECT_EQ(rt::decodeFileText("plain"), "plain");
    // Every byte is a character: nothing is lost.
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string decoded = rt::decodeFileText(all);
    EXPECT_TRUE(rt::isUtf8(decoded));
    EXPECT_EQ(rt::characterCount(decoded), 256u);  // LF comes before CR: no pair
}

TEST(Characters, AreWhatAReaderCountsAsOne) {
    struct Case {
        const char* what;
        std::string_view text;
        std::size_t count;
    };
    const Case cases[] = {
        {"ASCII", "Smith", 5},
        {"Polish", kPolish, 17},
        {"Chinese", kChinese, 3},
        {"a thumb with its skin tone", kThumb, 1},
        {"a combining accent joins its letter", kCombined, 3},
        {"a flag", "\xF0\x9F\x87\xB5\xF0\x9F\x87\xB1", 1},
        {"a family joined by ZWJ",
         "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", 1},
        {"CR LF", "a\r\nb", 3},
        {"Hangul jamo make a syllable", "\xE1\x84\x80\xE1\x85\xA1", 1},
        {"empty", "", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::characterCount(c.text), c.count) << c.what;
}

// The runtime counts most code points without asking ICU; over those it must agree with
// ICU's segmentation: a code point twice, and followed by a combining accent.
TEST(Characters, TheCountWithoutIcuAgreesWithIt) {
    UErrorCode error = U_ZERO_ERROR;
    UBreakIterator* breaks = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &error);
    ASSERT_TRUE(U_SUCCESS(error));
    const auto icuCount = [&](const std::u16string& text) {
        UErrorCode e = U_ZERO_ERROR;
        ubrk_setText(breaks, text.data(), static_cast<std::int32_t>(text.size()), &e);
        std::size_t n = 0;
        for (ubrk_first(breaks); ubrk_next(breaks) != UBRK_DONE;) ++n;
        return n;
    };
    const std::pair<UChar32, UChar32> ranges[] = {
        {0x1, 0x2FF}, {0x370, 0x52F}, {0x1E00, 0x1FFF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}};
    for (const auto& [low, high] : ranges) {
        for (UChar32 c = low; c <= high; ++c) {
            char bytes[4];
            std::int32_t n = 0;
            U8_APPEND_UNSAFE(bytes, n, c);
            const std::string one(bytes, static_cast<std::size_t>(n));
            const std::u16string unit(1, static_cast<char16_t>(c));
            ASSERT_EQ(rt::characterCount(one + one), icuCount(unit + unit)) << std::hex << c;
            ASSERT_EQ(rt::characterCount(one + "\xCC\x81"), icuCount(unit + u"\u0301"))
                << std::hex << c;
        }
    }
    ubrk_close(breaks);
}

TEST(Characters, ACutNeverSplitsOne) {
    const std::string text = std::string(kCombined) + std::string(kThumb) + "x";
    struct Case {
        std::size_t limit, bytes, characters;
    };
    const Case cases[] = {{0, 0, 0}, {2, 2, 2}, {3, 5, 3}, {4, 13, 4}, {5, 14, 5}, {9, 14, 5}};
    for (const Case& c : cases) {
        const rt::CharacterCut cut = rt::cutCharacters(text, c.limit);
        EXPECT_EQ(cut.bytes, c.bytes) << c.limit;
        EXPECT_EQ(cut.characters, c.characters) << c.limit;
    }
}

TEST(Blanks, AreTheSpaceSeparatorsOfUnicode) {
    for (UChar32 c = 0; c <= 0x10FFFF; ++c)
        ASSERT_EQ(rt::isBlank(static_cast<char32_t>(c)), u_charType(c) == U_SPACE_SEPARATOR)
            << std::hex << c;
    EXPECT_EQ(rt::blankAt("a\xC2\xA0"
                          "b",
                          1),
              2u);                          // the no-break space
    EXPECT_EQ(rt::blankAt("a\tb", 1), 0u);  // a tab is no blank
    EXPECT_EQ(rt::trimRightBlanks("Smith \xC2\xA0\xE3\x80\x80 "), "Smith");
    EXPECT_EQ(rt::trimRightBlanks("\xC2\xA0"), "");
    EXPECT_EQ(rt::trimRightBlanks("\xC3\xA9"), "\xC3\xA9");  // é ends in A9, no blank
}

// The one pass over a name: blanks of every kind, words counted in characters, trailing
// blanks cut, and the texts it must leave to the general way.
TEST(Blanks, OnePassFindsThemAndCountsTheWordsBetween) {
    const struct {
        const char* text;
        bool plain;
        std::size_t end, blanks;
        std::size_t blankAt[4], blankSize[4], characters[5];
    } cases[] = {
        {"", true, 0, 0, {}, {}, {}},
        {"Adams", true, 5, 0, {}, {}, {5}},
        {"Mr. John Quincy Adams Jr.  ", true, 25, 4, {3, 8, 15, 21}, {1, 1, 1, 1}, {3, 4, 6, 5, 3}},
        {"a  b", true, 4, 2, {1, 2}, {1, 1}, {1, 0, 1}},  // two blanks hold an empty word
        // No-break space, ideographic space and em space, each one blank; a trailing one cut.
        {"\xCE\xBA.\xC2\xA0\xE7\x8E\x8B\xE5\xB0\x8F\xE3\x80\x80\xC5\x81\xC3\xB3\xE2\x80\x83", true, 18, 2, {3, 11}, {2, 3}, {2, 2, 2}},
        {"\xF0\x9F\x98\x80 x", true, 6, 1, {4}, {1}, {1, 1}},  // an emoji that stands alone
        // A combining mark and a skin tone are parts of the character before them.
        {"Zoe\xCC\x88 Smith", true, 11, 1, {5}, {1}, {3, 5}},
        {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD Smith", true, 14, 1, {8}, {1}, {1, 5}},
        {"e\xCC\x81\xCC\xA3x", true, 6, 0, {}, {}, {2}},  // two marks on one letter
        {"Zoe \xCC\x88x", false, 0, 0, {}, {}, {}},                        // a mark would join the blank
        {"a\t\xCC\x88", false, 0, 0, {}, {}, {}},                          // nor does one join a control
        {"\xCC\x88", false, 0, 0, {}, {}, {}},                              // nor the start
        {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB", false, 0, 0, {}, {}, {}},  // a joiner
        {"\xF0\x9F\x87\xB5\xF0\x9F\x87\xB1", false, 0, 0, {}, {}, {}},              // a flag's halves
        {"Ann\r\nLee", false, 0, 0, {}, {}, {}},                           // CR joins a line feed
        {"Ann \xC3", false, 0, 0, {}, {}, {}},                              // cut inside a character
        {"Ann \xED\xA0\x80 Lee", false, 0, 0, {}, {}, {}},                // a surrogate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const rt::WordScan scan = rt::scanWords(c.text);
        ASSERT_EQ(scan.plain, c.plain);
        if (!c.plain) continue;
        EXPECT_EQ(scan.end, c.end);
        ASSERT_EQ(scan.blanks, c.blanks);
        for (std::size_t k = 0; k < c.blanks; ++k) {
            EXPECT_EQ(scan.blankAt[k], c.blankAt[k]) << k;
            EXPECT_EQ(scan.blankSize[k], c.blankSize[k]) << k;
        }
        for (std::size_t k = 0; k <= c.blanks; ++k) EXPECT_EQ(scan.characters[k], c.characters[k]) << k;
        // The blanks and the words' characters are all the characters the general count finds.
        std::size_t total = scan.blanks;
        for (std::size_t k = 0; k <= scan.blanks; ++k) total += scan.characters[k];
        EXPECT_EQ(rt::characterCount(std::string_view(c.text).substr(0, scan.end)), total);
    }
}

TEST(Case, TheFirstLetterTakesItsFullTitleCase) {
    // Against ICU's full mapping of every code point, which the runtime takes only for the
    // few whose full mapping is not the simple one.
    UErrorCode error = U_ZERO_ERROR;
    UCaseMap* map = ucasemap_open(
        "", U_TITLECASE_WHOLE_STRING | U_TITLECASE_NO_BREAK_ADJUSTMENT | U_TITLECASE_NO_LOWERCASE,
        &error);
    ASSERT_TRUE(U_SUCCESS(error));
    for (UChar32 c = 0x80; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        char in[4];
        std::int32_t n = 0;
        U8_APPEND_UNSAFE(in, n, c);
        char out[32];
        error = U_ZERO_ERROR;
        const std::int32_t m = ucasemap_utf8ToTitle(map, out, sizeof out, in, n, &error);
        ASSERT_TRUE(U_SUCCESS(error));
        ASSERT_EQ(rt::titleFirst(std::string_view(in, n)), std::string_view(out, m))
            << std::hex << c;
    }
    ucasemap_close(map);
    EXPECT_EQ(rt::titleFirst("\xC3\x9F"
                             "a"),
              "Ssa");  // ßa
    EXPECT_EQ(rt::titleFirst("\xC7\x86"
                             "a"),
              "\xC7\x85"
              "a");                                           // ǆ to ǅ, not Ǆ
    EXPECT_EQ(rt::titleFirst("e\xCC\x81le"), "E\xCC\x81le");  // the accent stays
    EXPECT_EQ(rt::titleFirst("12th"), "12th");
}

TEST(Case, LoweringAgreesWithIcusFullMapping) {
    // Every code point alone and after a capital, and before and after a sigma (the
    // contexts a final sigma looks at).
    UErrorCode error = U_ZERO_ERROR;
    UCaseMap* map = ucasemap_open("", 0, &error);
    ASSERT_TRUE(U_SUCCESS(error));
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        char bytes[5] = {'A'};
        std::int32_t n = 1;
        U8_APPEND_UNSAFE(bytes, n, c);
        const std::string one(bytes + 1, static_cast<std::size_t>(n - 1));
        const std::string sigmaBefore = "A\xCE\xA3" + one, sigmaAfter = one + "\xCE\xA3";
        for (const std::string_view in :
             {std::string_view(one), std::string_view(bytes, n), std::string_view(sigmaBefore),
              std::string_view(sigmaAfter)}) {
            char out[32];
            error = U_ZERO_ERROR;
            const std::int32_t m = ucasemap_utf8ToLower(
                map, out, sizeof out, in.data(), static_cast<std::int32_t>(in.size()), &error);
            ASSERT_TRUE(U_SUCCESS(error));
            ASSERT_EQ(rt::lowerUnicode(in), std::string_view(out, m)) << std::hex << c;
        }
    }
    // A sigma in its contexts: after a letter and before none, across case-ignorables.
    for (const std::string_view in :
         {"\xCE\xA3", "A\xCE\xA3",
          "A\xCE\xA3"
          "B",
          "A\xCE\xA3.", "A'\xCE\xA3", "A\xCE\xA3'B",
          "\xCE\x9F\xCE\x94\xCE\xA5\xCE\xA3\xCE\xA3\xCE\x95\xCE\xA5\xCE\xA3 \xCE\xA3\xCE\xA3",
          "1\xCE\xA3", "A\xCC\x81\xCE\xA3\xCC\x81", "\xCE\xA3\xCE\xA3\xCE\xA3"}) {
        char out[64];
        error = U_ZERO_ERROR;
        const std::int32_t m = ucasemap_utf8ToLower(map, out, sizeof out, in.data(),
                                                    static_cast<std::int32_t>(in.size()), &error);
        ASSERT_TRUE(U_SUCCESS(error));
        EXPECT_EQ(rt::lowerUnicode(in), std::string_view(out, m)) << in;
    }
    ucasemap_close(map);
}

TEST(FixedText, CountsCharactersAndPadsToThem) {
    struct Case {
        const char* what;
        std::string_view in;
        std::string_view view;  // of a FixedText<5>
    };
    const Case cases[] = {
        {"Chinese is padded", kChinese, "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E  "},
        {"a combining accent is no character of its own", kCombined, "Zoe\xCC\x88  "},
        {"five thumbs fit",
         "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"
         "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"
         "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\xF0\x9F\x91\x8D",
         "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"
         "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"
         "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"},
        {"the cut keeps the accent with its letter",
         "abcde\xCC\x81"
         "f",
         "abcde\xCC\x81"},
        {"Polish is cut after five", kPolish, "\xC5\x81ukas"},
        {"ill-formed bytes are repaired", "Zo\xEB", "Zo\xEF\xBF\xBD  "},
    };
    for (const Case& c : cases) {
        const rt::FixedText<5> field(c.in);
        EXPECT_EQ(field.view(), c.view) << c.what;
        EXPECT_EQ(rt::characterCount(field.view()), 5u) << c.what;
    }
    rt::FixedText<40> name(kPolish);
    EXPECT_EQ(name.trimmed(), kPolish);
    EXPECT_TRUE(name == kPolish);
}

// A text that ends in a character that joins what follows (Prepend: U+0600, U+070F) takes
// the first padding blank into it: one more blank makes up the count, and padding the
// result again changes nothing.
TEST(FixedText, ACharacterThatJoinsWhatFollowsStillLeavesExactlyNCharacters) {
    const struct {
        const char* what;
        std::string_view in;
        std::size_t length;
        std::string_view padded;
    } cases[] = {
        {"U+0600 at the end", "a\u0600", 3, "a\u0600  "},
        {"U+070F at the end", "ab\u070F", 5, "ab\u070F   "},
        {"U+0600 alone", "\u0600", 1, "\u0600"},
        {"U+0600 alone, padded", "\u0600", 2, "\u0600  "},
        {"two that join", "\u0600\u0600", 3, "\u0600\u0600   "},
        {"U+0600 joined to a letter", "\u0600x", 3, "\u0600x  "},
        {"U+0600 at the cut", "ab\u0600cd", 3, "ab\u0600c"},
        {"a blank typed after it", "a\u0600 ", 3, "a\u0600  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string once = rt::padded(c.in, c.length);
        EXPECT_EQ(once, c.padded);
        EXPECT_EQ(rt::characterCount(once), c.length);
        EXPECT_EQ(rt::padded(once, c.length), once);
        EXPECT_EQ(rt::padValid(c.in, c.length), once);
    }
    rt::FixedText<4> field("ab\u0600");
    EXPECT_EQ(rt::characterCount(field.view()), 4u);
    EXPECT_TRUE(field == "ab\u0600");
    field = field.view();
    EXPECT_EQ(field.view(), "ab\u0600  ");
}

}  // namespace
