// Word capitalisation.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "runtime/fixed_text.h"
#include "runtime/text.h"
#include "runtime/unicode.h"
#include "vok16w/strings.h"

namespace {

// The list is searched as one plain string, so any piece of it matches a word: "a" is found in
// "and" and "he" in "the". Changing it can alter rows whose texts do not hold the changed word.
constexpr std::string_view kDemoWords = "and of the to too is";

// nullopt means that no list is given, while an empty view is a list that matches nothing. The
// views point at string literals, so a row must not be filled from a temporary string.
struct CapsCase {
    const char* what;
    std::string_view in;
    std::optional<std::string_view> lowerWords;
    std::string_view expected;
};

// The first word is raised without a look at the list; later ones are looked up. A leading blank
// uses up that first turn as an empty word, which is why "  the end" keeps its small "the" and
// "the cat sat" does not.
TEST(CapsStr, Cases) {
    const CapsCase cases[] = {
        {"demo text, no list", kDemoWords, std::nullopt, "And Of The To Too Is"},
        {"demo text, itself as list: first word raised", kDemoWords, kDemoWords,
         "And of the to too is"},
        {"title", "gone with the wind", kDemoWords, "Gone With the Wind"},
        {"hyphen and apostrophe are inside words", "jean-paul o'neil", std::nullopt,
         "Jean-paul O'neil"},
        {"inner capitals are lost", "IBM McDonald", std::nullopt, "Ibm Mcdonald"},
        {"a digit has no upper case", "12th street", std::nullopt, "12th Street"},
        {"brackets and quotes", "(note) \"quoted\"", std::nullopt, "(note) \"quoted\""},
        {"two blanks become one", "two  words", std::nullopt, "Two Words"},
        {"many blanks become one", "a     b", std::nullopt, "A B"},
        {"leading blanks become one", "   leading blanks", std::nullopt, " Leading Blanks"},
        {"trailing blanks go", "trailing   ", std::nullopt, "Trailing"},
        {"blanks only", "     ", std::nullopt, ""},
        {"empty", "", std::nullopt, ""},
        {"empty with a list", "", kDemoWords, ""},
        {"after a leading blank the first word is looked up", "  the end", kDemoWords, " the End"},
        {"part of a listed word matches", "the cat sat on a mat", kDemoWords,
         "The Cat Sat On a Mat"},
        {"he inside the, o inside of", "so he went o way", kDemoWords, "So he Went o Way"},
        {"upper case in the list never matches", "in the wind", "The WIND", "In The Wind"},
        {"empty list matches nothing", "hello world", "", "Hello World"},
        {"formatted date unchanged", "Wednesday February 14, 1996", std::nullopt,
         "Wednesday February 14, 1996"},
        {"formatted date raised", "wednesday february 14, 1996", std::nullopt,
         "Wednesday February 14, 1996"},
        {"short date unchanged", "Thurs Feb 12, 1998", std::nullopt, "Thurs Feb 12, 1998"},
        {"case conversion is Unicode's", "\xC3\x89MILE ZOLA", std::nullopt, "\xC3\x89mile Zola"},
        {"a 25-character word", "abcdefghijklmnopqrstuvwxy z", std::nullopt,
         "Abcdefghijklmnopqrstuvwxy Z"},
        {"a 24-character word", "abcdefghijklmnopqrstuvwx yz", std::nullopt,
         "Abcdefghijklmnopqrstuvwx Yz"},
        // Longer than the 25-character word buffer: kept whole, nothing dropped, not split.
        {"a 26-character word", "abcdefghijklmnopqrstuvwxyz end", std::nullopt,
         "Abcdefghijklmnopqrstuvwxyz End"},
        {"a 40-character word later on", "the pneumonoultramicroscopicsilicovolcanoconiosis case",
         kDemoWords, "The Pneumonoultramicroscopicsilicovolcanoconiosis Case"},
    };
    for (const auto& c : cases) EXPECT_EQ(VOK_CapsStr(c.in, c.lowerWords), c.expected) << c.what;
}

TEST(CapsStr, WordsOfEveryScript) {
    const CapsCase cases[] = {
        {"French", "\u00e9l\u00e8ve g\u00e9n\u00e9ral", std::nullopt,
         "\u00c9l\u00e8ve G\u00e9n\u00e9ral"},
        {"French in capitals", "\u00c9L\u00c8VE G\u00c9N\u00c9RAL", std::nullopt,
         "\u00c9l\u00e8ve G\u00e9n\u00e9ral"},
        {"Spanish", "\u00f1and\u00fa", std::nullopt, "\u00d1and\u00fa"},
        {"Polish", "\u0141UKASZ \u017c\u00f3\u0142kiewski", std::nullopt,
         "\u0141ukasz \u017b\u00f3\u0142kiewski"},
        // No language's rules: dotless ı raises to I, İ lowers to i and a combining dot.
        {"Turkish", "\u0131sparta \u0130ZM\u0130R", std::nullopt, "Isparta I\u0307zmi\u0307r"},
        {"German", "GROSSE STRA\u00dfE", std::nullopt, "Grosse Stra\u00dfe"},
        {"a word starting with \u00df takes Ss", "\u00dfa", std::nullopt, "Ssa"},
        {"Greek, final sigma",
         "\u039f\u0394\u03a5\u03a3\u03a3\u0395\u03a5\u03a3 \u0395\u039b\u03a5\u03a4\u0397\u03a3",
         std::nullopt,
         "\u039f\u03b4\u03c5\u03c3\u03c3\u03b5\u03c5\u03c2 \u0395\u03bb\u03c5\u03c4\u03b7\u03c2"},
        {"Chinese has no case", "\u738b \u5c0f\u660e", std::nullopt, "\u738b \u5c0f\u660e"},
        {"an emoji with its skin tone", "\U0001F44D\U0001F3FD ok", std::nullopt,
         "\U0001F44D\U0001F3FD Ok"},
        {"a combining accent stays with its letter", "e\u0301le\u0300ve", std::nullopt,
         "E\u0301le\u0300ve"},
        {"a digraph takes its title form", "\u01c6ungla", std::nullopt, "\u01c5ungla"},
        {"a no-break space is a blank and stays", "jean\u00a0paul", std::nullopt, "Jean\u00a0Paul"},
        {"a run of blanks becomes its first", "a \u00a0\u3000b", std::nullopt, "A B"},
        {"leading and trailing blanks of any kind", "\u3000\u00a0ab\u00a0", std::nullopt,
         "\u3000Ab"},
        {"listed words of any script", "w\u0142adca i pier\u015bcie\u0144", "i w",
         "W\u0142adca i Pier\u015bcie\u0144"},
        {"ill-formed bytes are repaired", "\xff ab\xc3", std::nullopt, "\ufffd Ab\ufffd"},
    };
    for (const auto& c : cases) EXPECT_EQ(VOK_CapsStr(c.in, c.lowerWords), c.expected) << c.what;
}

TEST(CapsStr, TheResultIsCutAt255CharactersOfAnyScript) {
    // A hundred words "été" of four characters each with their blank; 255 characters are
    // 64 words, the last without its blank.
    std::string in, kept;
    for (int i = 0; i < 100; ++i) in += "\u00e9t\u00e9 ";
    // The blank goes in front of each word but the first, so kept ends in a letter: 64 * 3 letters
    // and 63 blanks make 255.
    for (int i = 0; i < 64; ++i) kept += i == 0 ? "\u00c9t\u00e9" : " \u00c9t\u00e9";
    const std::string out = VOK_CapsStr(in);
    EXPECT_EQ(rt::characterCount(out), 255u);
    EXPECT_EQ(out, kept);
    // One word of thumbs with their skin tone: cut between two, never inside one.
    std::string thumbs;
    // Two code points of four bytes each make one character. A limit of 255 code points would
    // leave the 128th thumb without its skin tone; 255 whole characters are 2040 bytes.
    for (int i = 0; i < 300; ++i) thumbs += "\U0001F44D\U0001F3FD";
    EXPECT_EQ(VOK_CapsStr(thumbs), thumbs.substr(0, 255 * 8));
}

TEST(CapsStr, AWordFillingTheWholeFieldIsCapitalisedLikeAnyOther) {
    // The word has exactly 20 letters, so no padding blank follows it and the end of the text has
    // to end the word.
    const rt::FixedText<20> field("supercalifragilistic");
    ASSERT_EQ(field.view().find(' '), std::string_view::npos);
    EXPECT_EQ(VOK_CapsStr(field.view()), "Supercalifragilistic");
    const rt::FixedText<20> padded("short");
    EXPECT_EQ(VOK_CapsStr(padded.view()), "Short");
}

TEST(CapsStr, TheResultIsCutAt255Characters) {
    // Fifty words of six letters: 349 characters in all; the cut falls inside word 37.
    std::string in, full;
    // A word with its blank takes 7 characters, so 36 words fill 252 and the 37th has room for
    // three letters.
    for (int i = 0; i < 50; ++i) {
        in += "abcdef ";
        full += "Abcdef ";
    }
    const std::string out = VOK_CapsStr(in);
    EXPECT_EQ(out.size(), 255u);
    EXPECT_EQ(out, full.substr(0, 255));
    EXPECT_EQ(out.substr(out.size() - 4), " Abc");

    // A cut right behind a word leaves no trailing blank.
    std::string in2;
    for (int i = 0; i < 100; ++i) in2 += "abcd ";  // 51 words fill 254 characters and a blank
    const std::string out2 = VOK_CapsStr(in2);
    EXPECT_EQ(out2.size(), 254u);
    EXPECT_EQ(out2.back(), 'd');

    // One word longer than the result buffer.
    const std::string out3 = VOK_CapsStr(std::string(300, 'x'));
    EXPECT_EQ(out3, "X" + std::string(254, 'x'));
}

TEST(CapsStr, AHugeTextStillGivesItsFirst255Characters) {
    std::string in;
    for (int i = 0; i < 200000; ++i) in += "Word ";
    const std::string out = VOK_CapsStr(in, kDemoWords);
    ASSERT_EQ(out.size(), 254u);
    EXPECT_EQ(out.substr(0, 10), "Word Word ");
}

// The routine as its description reads, step by step, on a working copy that loses its
// front at every word. Fine for short texts; the measure of the real one on them.
std::string described(std::string_view in, std::optional<std::string_view> lowerWords) {
    // The blanks added here give the last word one to stop at. Without them find(' ') would return
    // npos, npos + 1 is 0, and take() would cut an empty word.
    std::string s = rt::lower(rt::trimRight(in)) + "  ";
    std::string r;
    const auto take = [&s] {  // the word with the blank that ends it, first letter raised
        std::string w = rt::titleFirst(s.substr(0, s.find(' ') + 1));
        // The erase goes by the length of the raised word, so texts given here need letters that
        // take as many bytes raised as lowered, as é and É do. A lone blank trims to nothing and
        // loses one byte, so a run is used up blank by blank.
        s.erase(0, rt::trimRight(w).size() + 1);
        return w;
    };
    const auto append = [&r](std::string_view more) {
        // Trimming before each append is what collapses a run: the blank left behind the last word
        // goes, and the one in front of the new word takes its place.
        r.resize(rt::trimRight(r).size());
        // The min keeps the unsigned subtraction from wrapping; at 255 characters the room is 0
        // and nothing more is added.
        const std::size_t room = 255 - std::min<std::size_t>(255, rt::characterCount(r));
        r.append(more.substr(0, rt::cutCharacters(more, room).bytes));
    };
    // The first word skips the lookup and gets no blank in front. For a text that starts with a
    // blank it is empty.
    append(rt::trimRight(take()));
    while (s.find_first_not_of(' ') != std::string::npos) {
        std::string w = take();
        const std::string_view bare = rt::trimRight(w);
        // bare is empty when take() met another blank of a run, and a search for an empty text
        // would report a match at 0. Only the word is lowered, not the list.
        if (lowerWords && !bare.empty() &&
            lowerWords->find(rt::lower(bare)) != std::string_view::npos)
            w = rt::lower(w);
        append(" " + w);
    }
    return std::string(rt::trimRight(r));
}

// Random texts of words and single blanks, checked against the description; then every
// blank widened to a run, now and then of a million blanks, which must act as one blank;
// and where the result is full, a long tail of more words and runs must change nothing.
TEST(CapsStr, AnyRunOfBlanksActsAsOneAndAFullResultIgnoresWhatFollows) {
    std::mt19937 random(1996);
    // The standard fixes the engine's sequence but not how its distributions use it, so the plain
    // remainder gives the same texts with each standard library. n must not be 0.
    const auto below = [&random](std::size_t n) { return std::size_t(random() % n); };
    // No entry is a blank, which would split a word, and É and Ł take two bytes in either case, as
    // described() needs.
    const std::string_view letters[] = {"a", "b", "c", "x",        "y",       "z", "A",
                                        "B", "C", "X", "Y",        "Z",       "-", "'",
                                        ".", "1", "(", "\xC3\x89", "\xC5\x81"};
    const std::optional<std::string_view> lists[] = {std::nullopt, kDemoWords, "", "a xy ZZ b-"};
    const std::size_t kHuge = std::size_t{1} << 20;
    int full = 0, longRuns = 0;
    const auto spread = [&](std::string_view text, bool huge) {
        std::string out;
        for (const char c : text) {
            if (c != ' ') {
                out += c;
                continue;
            }
            // The draw is made only in huge rounds below the cap. The cap of 40 holds the long
            // runs to about 42 million blanks in total.
            const bool longRun = huge && longRuns < 40 && below(10) == 0;
            longRuns += longRun;
            out.append(longRun ? kHuge + below(1000) : 1 + below(4), ' ');
        }
        return out;
    };
    const std::string blanks(kHuge, ' ');
    // The tail starts with a blank so that "more" begins a new word instead of lengthening the
    // last one.
    const std::string tail = " more" + blanks + "words after" + blanks + "the full result";
    for (int round = 0; round < 400; ++round) {
        std::string skeleton = below(4) == 0 ? " " : "";
        // Even rounds have at most 8 words of up to 30 letters, at most 240 + 7 + 1 = 248
        // characters, and stay below the cut. Odd rounds, with up to 70 words, can pass it.
        const std::size_t words = 1 + below(round % 2 == 0 ? 8 : 70);
        for (std::size_t i = 0; i < words; ++i) {
            if (i > 0) skeleton += ' ';
            for (std::size_t n = 1 + below(below(8) == 0 ? 30 : 7); n > 0; --n)
                skeleton += letters[below(std::size(letters))];
        }
        skeleton.append(below(3), ' ');
        const auto lowerWords = lists[below(std::size(lists))];
        const std::string expected = described(skeleton, lowerWords);
        ASSERT_EQ(VOK_CapsStr(skeleton, lowerWords), expected) << '"' << skeleton << '"';

        ASSERT_EQ(VOK_CapsStr(spread(skeleton, round % 5 == 0), lowerWords), expected)
            << '"' << skeleton << '"';
        // A shorter result could still take in words from the tail, so the check applies only when
        // all 255 characters are used.
        if (rt::characterCount(expected) == 255) {
            ++full;
            ASSERT_EQ(VOK_CapsStr(spread(skeleton, false) + tail, lowerWords), expected);
        }
    }
    // The rounds did reach the cut, and did meet long runs before it.
    EXPECT_GT(full, 20);
    // Exactly 40, because spread() stops making long runs there; a smaller count would mean that
    // too few were drawn.
    EXPECT_EQ(longRuns, 40);
}

TEST(CapsStr, AWordAfterTwoMillionBlanksIsStillTaken) {
    // The run is twice as long as kHuge, so a scan that gave up after about a million blanks would
    // lose the "b".
    const std::string in = "a" + std::string(std::size_t{1} << 21, ' ') + "b";
    EXPECT_EQ(VOK_CapsStr(in), "A B");
    EXPECT_EQ(VOK_CapsStr(std::string(std::size_t{1} << 21, ' ') + "the end", kDemoWords),
              " the End");
}

TEST(CapsStr, TheCallersTextIsNotChanged) {
    const std::string in = "keep ME";
    EXPECT_EQ(VOK_CapsStr(in), "Keep Me");
    EXPECT_EQ(in, "keep ME");
}

}  // namespace
