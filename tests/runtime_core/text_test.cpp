#include "runtime/text.h"

#include <gtest/gtest.h>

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
    static_assert([] {
        rt::FixedText<4> t("abcd");
        t = t.view().substr(2);
        return t == "cd";
    }());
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

TEST(Text, CaseIsAsciiOnly) {
    EXPECT_EQ(rt::upper("abc XYZ 09!"), "ABC XYZ 09!");
    EXPECT_EQ(rt::lower("ABC xyz 09!"), "abc xyz 09!");
    EXPECT_EQ(rt::upper("\xc3\xa9t\xc3\xa9"), "\xc3\xa9T\xc3\xa9");  // UTF-8 bytes pass unchanged
    EXPECT_EQ(rt::lower("\xc3\x89T\xc3\x89"), "\xc3\x89t\xc3\x89");
    EXPECT_EQ(rt::toUpper('@'), '@');
    EXPECT_EQ(rt::toUpper('['), '[');
    EXPECT_EQ(rt::toLower('`'), '`');
    EXPECT_TRUE(rt::equalsIgnoringCase("Feb", "fEB"));
    EXPECT_FALSE(rt::equalsIgnoringCase("Feb", "Fe"));
    EXPECT_FALSE(rt::equalsIgnoringCase("@", "`"));                // not letters
    EXPECT_FALSE(rt::equalsIgnoringCase("\xc3\xa9", "\xc3\x89"));  // é, É: not ASCII
}

}  // namespace
