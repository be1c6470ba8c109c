#include "runtime/text.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <span>
#include <utility>

#include "runtime/fixed_text.h"

namespace {

TEST(FixedText, AssignmentCutsOrPads) {
    rt::FixedText<5> f;
    EXPECT_EQ(f.view(), "     ");
    f = "Mon";
    EXPECT_EQ(f.view(), "Mon  ");
    f = "Thursday";
    EXPECT_EQ(f.view(), "Thurs");
    f = "";
    EXPECT_EQ(f.view(), "     ");
    rt::FixedText<3> g("ab c  x");
    EXPECT_EQ(g.view(), "ab ");
    EXPECT_EQ(g.trimmed(), "ab");
    f.clear();
    EXPECT_EQ(f.trimmed(), "");
    // A field assigned a part of itself: the part is read before it is overwritten.
    f = "Mon";
    f = f.trimmed();
    EXPECT_EQ(f.view(), "Mon  ");
    f = f.view().substr(1);
    EXPECT_EQ(f.view(), "on   ");
    rt::FixedText<4> t("abcd");
    t = t.view().substr(2);
    EXPECT_EQ(t.view(), "cd  ");
}

// A field keeps as many bytes as characters within itself and more on the heap: copies,
// moves and assignments between the two keep the characters and leave a moved-from field
// blank and usable.
TEST(FixedText, CopiesAndMovesWithinTheFieldOrOnTheHeap) {
    const struct {
        const char* text;
        const char* view;  // its four characters as held
    } cases[] = {
        {"ab", "ab  "},                      // within the field
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9 "},  // more bytes than characters: the heap
        {"\xF0\x9F\x91\x8B\xF0\x9F\x8F\xBD!", "\xF0\x9F\x91\x8B\xF0\x9F\x8F\xBD!  "},  // one hand
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        rt::FixedText<4> a(c.text);
        ASSERT_EQ(a.view(), c.view);
        rt::FixedText<4> copy(a);
        EXPECT_EQ(copy.view(), c.view);
        rt::FixedText<4> moved(std::move(a));
        EXPECT_EQ(moved.view(), c.view);
        EXPECT_EQ(a.view(), "    ");  // NOLINT: a moved-from field is blank
        a = "wxyz";
        EXPECT_EQ(a.view(), "wxyz");
        for (const char* before : {"q", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}) {
            rt::FixedText<4> target(before);
            target = copy;
            EXPECT_EQ(target.view(), c.view);
            target = std::move(moved);
            EXPECT_EQ(target.view(), c.view);
            moved = target;
            EXPECT_EQ(moved.view(), c.view);
            // The date parts write all the characters in ASCII in place, whatever the
            // field held.
            const std::span<char> chars = target.asciiChars();
            ASSERT_EQ(chars.size(), 4U);
            std::copy_n("Zz9.", 4, chars.begin());
            EXPECT_EQ(target.view(), "Zz9.");
        }
        copy = copy;  // NOLINT: assignment to itself keeps the field
        EXPECT_EQ(copy.view(), c.view);
    }
}

TEST(FixedText, ComparisonIgnoresTrailingBlanksOnly) {
    const rt::FixedText<20> yes("Yes");
    EXPECT_TRUE(yes == "Yes");
    EXPECT_TRUE(yes == "Yes    ");
    EXPECT_FALSE(yes == " Yes");
    EXPECT_FALSE(yes == "yes");
    EXPECT_FALSE(yes == "Ye");
    EXPECT_TRUE(yes == rt::FixedText<3>("Yes"));
    EXPECT_FALSE(yes == rt::FixedText<2>("Yes"));  // cut to "Ye"
}

TEST(Text, TrimAndJustify) {
    EXPECT_EQ(rt::trimRight("ab  "), "ab");
    EXPECT_EQ(rt::trimRight("  ab"), "  ab");
    EXPECT_EQ(rt::trimRight("    "), "");
    EXPECT_EQ(rt::trimRight(""), "");
    EXPECT_EQ(rt::leftJustify("  5"), "5  ");
    EXPECT_EQ(rt::leftJustify(" 1 Month"), "1 Month ");
    EXPECT_EQ(rt::leftJustify("abc"), "abc");
    EXPECT_EQ(rt::leftJustify("   "), "   ");
    EXPECT_EQ(rt::leftJustify(""), "");
    EXPECT_EQ(rt::trimBlanks("  a b  "), "a b");
    EXPECT_EQ(rt::trimBlanks("\ta "), "\ta");  // blanks only
    EXPECT_EQ(rt::trimBlanks("   "), "");
    EXPECT_EQ(rt::trimBlanks(""), "");
}

TEST(Text, CaseFollowsUnicode) {
    struct Case {
        std::string_view in, upper, lower;
    };
    const Case cases[] = {
        {"abc XYZ 09!", "ABC XYZ 09!", "abc xyz 09!"},
        {"\xC3\xA9l\xC3\xA8ve", "\xC3\x89L\xC3\x88VE", "\xC3\xA9l\xC3\xA8ve"},  // élève
        {"stra\xC3\x9F"
         "e",
         "STRASSE",
         "stra\xC3\x9F"
         "e"},  // ß: two letters up
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "\xC5\x81\xC3\x93"
         "D\xC5\xB9",
         "\xC5\x82\xC3\xB3"
         "d\xC5\xBA"},  // Łódź
        // Dotless ı raises to I; İ lowers to i and a combining dot above (no Turkish rules).
        {"\xC4\xB1\xC4\xB0", "I\xC4\xB0", "\xC4\xB1i\xCC\x87"},
        // A sigma at the end of a word lowers to the final form.
        {"\xCE\x9F\xCE\x94\xCE\xA5\xCE\xA3\xCE\xA3\xCE\x95\xCE\xA5\xCE\xA3",
         "\xCE\x9F\xCE\x94\xCE\xA5\xCE\xA3\xCE\xA3\xCE\x95\xCE\xA5\xCE\xA3",
         "\xCE\xBF\xCE\xB4\xCF\x85\xCF\x83\xCF\x83\xCE\xB5\xCF\x85\xCF\x82"},
        {"\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E", "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E",
         "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E"},     // 王小明: no case
        {"a\xFF", "A\xEF\xBF\xBD", "a\xEF\xBF\xBD"},  // an ill-formed byte is repaired
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::upper(c.in), c.upper) << c.in;
        EXPECT_EQ(rt::lower(c.in), c.lower) << c.in;
    }
    EXPECT_EQ(rt::toUpper('@'), '@');
    EXPECT_EQ(rt::toUpper('['), '[');
    EXPECT_EQ(rt::toLower('`'), '`');
}

TEST(Text, ComparisonIgnoringCaseFoldsFully) {
    struct Case {
        std::string_view a, b;
        bool equal;
    };
    const Case cases[] = {
        {"Feb", "fEB", true},
        {"Feb", "Fe", false},
        {"@", "`", false},               // not letters
        {"\xC3\xA9", "\xC3\x89", true},  // é, É
        {"STRASSE",
         "stra\xC3\x9F"
         "e",
         true},                                // ß folds to ss
        {"\xCF\x83", "\xCF\x82", true},        // σ, ς
        {"k", "\xE2\x84\xAA", true},           // the Kelvin sign
        {"e\xCC\x81", "\xC3\xA9", false},      // not normalised: two spellings of é
        {"Section", "Sect\xC4\xB1on", false},  // dotless ı is no i
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::equalsIgnoringCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

}  // namespace
