// Name parsing and the salutation line.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/fixed_text.h"
#include "runtime/unicode.h"
#include "vok16w/names.h"

namespace {

// Checks two opposite operations: splitting a typed salutation into a first and a last part, and
// joining first name, initial and last name into one line. Table rows hold an input with its
// expected result, and the parse loops pad the expected parts before comparing. Where a test calls
// both the VOK_ routine and its vok:: form, the two must agree. Splitting gives parts of fixed
// length, while joining gives text only as long as its pieces. Further tests pass fixed-length
// fields, which brings in padded input and results stored into shorter or longer fields.
struct ParseCase {
    std::string what;
    // The row owns its text because several inputs are joined at run time, such as a300 + "
    // Smith"; a view of such a temporary would dangle once the array is built.
    std::string salute;
    std::string first;  // without the padding to 255
    std::string last;
};

// Padded to 255 characters.
std::string padded(const std::string& text) {
    // An empty expected part becomes 255 blanks, so a case without a name still checks the full
    // length. The count is in characters, not bytes.
    return rt::padded(text, 255);
}

// The number and length of the words decide the split. Of three words, a third of one or two
// characters is dropped as a suffix; otherwise a second of one character joins the first name;
// otherwise the first word is dropped as a title. Of four words, a short fourth is dropped and the
// second and third remain, so "John Q Smith Jr" gives "Q" and "Smith". "Jr." has three characters
// and therefore becomes the last name.
TEST(Parse, Cases) {
    // 300 characters exceed the limit by 45, and two different letters show which word a part came
    // from. The long four-word case expects only the letter a, because the cut at 255 falls inside
    // the second word.
    const std::string a300(300, 'a'), b300(300, 'b');
    const ParseCase cases[] = {
        // The table of typed salutations.
        {"one word", "Smith", "", ""},
        {"two words", "John Smith", "John", "Smith"},
        {"title", "Mr. John Smith", "John", "Smith"},
        {"initial without period", "John Q Smith", "John Q", "Smith"},
        {"initial with period", "John Q. Smith", "Q.", "Smith"},
        {"suffix", "John Smith Jr", "John", "Smith"},
        {"title and suffix", "Mr. John Smith Jr", "John", "Smith"},
        {"title and initial", "Mr. John Q Smith", "John Q", "Smith"},
        {"title and middle name", "Mr. John Quincy Adams", "John Quincy", "Adams"},
        {"five words", "Dr. John Q Smith III", "John Q", "Smith"},
        {"initial and suffix", "John Q Smith Jr", "Q", "Smith"},
        {"initial and suffix with periods", "John Q. Smith Jr.", "Q. Smith", "Jr."},
        {"title only", "Mr. Smith", "Mr.", "Smith"},
        // Edge cases.
        {"empty", "", "", ""},
        {"blank", "          ", "", ""},
        {"one word, trailing blanks", "Smith     ", "", ""},
        {"trailing blanks never matter", "John Q Smith      ", "John Q", "Smith"},
        {"a leading blank makes an empty first word", " John Smith", "John", "Smith"},
        {"two blanks make an empty second word", "John  Smith", "John ", "Smith"},
        {"a comma is no separator", "Smith, John", "Smith,", "John"},
        {"a tab is no separator", "John\tSmith", "", ""},
        {"hyphens stay in the word", "Mary-Jane Smith-Jones", "Mary-Jane", "Smith-Jones"},
        {"third word of one character is a suffix", "John Smith J", "John", "Smith"},
        {"second word of one character, third long", "J Q Smith", "J Q", "Smith"},
        {"fifth and further words are ignored", "Mr. John Q Smith and all the rest", "John Q",
         "Smith"},
        {"fifth word behind a suffix is ignored", "Mr. John Smith Jr Esquire", "John", "Smith"},
        {"fourth word empty (two blanks) counts as a suffix", "Mr. John Smith  Adams", "John",
         "Smith"},
        {"four words behind a leading blank", " Mr. John Smith", "Mr. John", "Smith"},
        // Parts longer than 255 characters are cut; the salutation may be of any length.
        {"long first part", a300 + " Smith", a300.substr(0, 255), "Smith"},
        {"long last part", "John " + b300, "John", b300.substr(0, 255)},
        {"long four-word first part", "Mr. " + a300 + " " + b300 + " Adams",
         (a300 + " " + b300).substr(0, 255), "Adams"},
        {"a salutation of 10,000 characters", "Mr. John Quincy Adams" + std::string(9979, ' '),
         "John Quincy", "Adams"},
        {"thousands of words",
         "Mr. John Quincy Adams" +
             [] {
                 std::string tail;
                 // The 5000 extra words all stand behind "Adams", the fourth word, so none of them
                 // may change the split.
                 for (int i = 0; i < 5000; ++i) tail += " x";
                 return tail;
             }(),
         "John Quincy", "Adams"},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.what);
        const vok::ParsedName name = vok::parseName(c.salute);
        // view() includes the padding, so this checks the length of the part as well as its text.
        EXPECT_EQ(name.first.view(), padded(c.first));
        EXPECT_EQ(name.last.view(), padded(c.last));
        // The routine hands back the same parts, whole: 255 characters, blank-padded.
        EXPECT_EQ(VOK_Parse(c.salute, 0), padded(c.first));
        // A second argument of 0 selects the first part, 1 the last.
        EXPECT_EQ(VOK_Parse(c.salute, 1), padded(c.last));
    }
}

// Names of several scripts. Every space separator is a blank, and word lengths count
// characters as a reader does, so the suffix and initial rules decide as they do for ASCII.
TEST(Parse, NamesOfEveryScript) {
    // Bytes, code points and characters differ here. "Le" with its accent is four bytes and three
    // code points but two characters, short enough for a suffix; the emoji with its skin tone is
    // two code points but one character, so it counts as an initial.
    const ParseCase cases[] = {
        {"Polish", "Pan \u0141ukasz \u017b\u00f3\u0142kiewski", "\u0141ukasz",
         "\u017b\u00f3\u0142kiewski"},
        {"a suffix of two letters of two bytes each", "Jan Kowalski \u015a\u0107", "Jan",
         "Kowalski"},
        {"an initial of one letter of two bytes", "John \u0141 Smith", "John \u0141", "Smith"},
        {"Turkish dotted and dotless i", "Bay \u0130smail I\u015f\u0131k", "\u0130smail",
         "I\u015f\u0131k"},
        {"German", "Herr Hans Gro\u00df", "Hans", "Gro\u00df"},
        {"Greek",
         "\u03ba. \u039f\u03b4\u03c5\u03c3\u03c3\u03ad\u03b1\u03c2 "
         "\u0395\u03bb\u03cd\u03c4\u03b7\u03c2",
         "\u039f\u03b4\u03c5\u03c3\u03c3\u03ad\u03b1\u03c2",
         "\u0395\u03bb\u03cd\u03c4\u03b7\u03c2"},
        {"Chinese", "\u738b \u5c0f\u660e", "\u738b", "\u5c0f\u660e"},
        {"an emoji with its skin tone is one character: an initial",
         "Ann \U0001F44D\U0001F3FD Smith", "Ann \U0001F44D\U0001F3FD", "Smith"},
        {"a letter with a combining accent is one character: a suffix", "John Smith Le\u0301",
         "John", "Smith"},
        {"a no-break space is a blank", "John\u00a0Smith", "John", "Smith"},
        {"an ideographic space is a blank", "\u738b\u3000\u5c0f\u660e", "\u738b", "\u5c0f\u660e"},
        {"the blank inside a part stays as typed", "John\u00a0Q Smith", "John\u00a0Q", "Smith"},
        {"trailing no-break spaces never matter", "John Smith\u00a0\u00a0", "John", "Smith"},
        {"an ill-formed byte is one character", "John \xff Smith", "John \ufffd", "Smith"},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VOK_Parse(c.salute, 0), padded(c.first));
        EXPECT_EQ(VOK_Parse(c.salute, 1), padded(c.last));
        // Trimming may be compared directly because no expected first part in this table ends in a
        // blank of its own.
        EXPECT_EQ(vok::parseName(c.salute).first.trimmed(), c.first);
    }
}

TEST(Parse, APartIsCutAt255Characters) {
    std::string chinese;
    for (int i = 0; i < 300; ++i) chinese += "\u738b";
    const std::string last = VOK_Parse("Mr " + chinese, 1);
    // The letter takes three bytes in UTF-8, so 255 characters are 765 of the 900 bytes. A cut
    // counted in bytes would keep only 85 letters.
    EXPECT_EQ(last, chinese.substr(0, 255 * 3));
}

// A part that ends in a character that joins what follows still holds 255 characters.
TEST(Parse, APartEndingInACharacterThatJoinsHolds255Characters) {
    // Both names end in a character that Unicode joins to whatever follows it, so the first
    // padding blank merges with it and adds nothing to the count.
    for (const std::string_view name : {"Smith\u0600", "Jones\u070F"}) {
        SCOPED_TRACE(name);
        const std::string last = VOK_Parse("Mr John " + std::string(name), 1);
        // "Smith" with its sixth character needs 250 blanks, not 249: the first is absorbed and
        // the other 249 bring the count from 6 to 255.
        EXPECT_EQ(rt::characterCount(last), 255u);
        EXPECT_EQ(last.substr(0, name.size()), name);
        // Padding a full part again must add nothing, or parts would grow each time they are
        // stored.
        EXPECT_EQ(rt::padded(last, 255), last);
    }
}

TEST(Parse, AnyWhichButZeroGivesTheLastName) {
    // 2 has its lowest bit clear and 255 has every bit set, so the whole byte has to be compared
    // with zero, not one bit of it.
    for (const std::uint8_t which : {1, 2, 127, 255}) {
        // Widened to int because a uint8_t would be printed as a character.
        SCOPED_TRACE(int{which});
        EXPECT_EQ(VOK_Parse("Mr. John Q Smith", which), padded("Smith"));
    }
    EXPECT_EQ(VOK_Parse("Mr. John Q Smith", 0), padded("John Q"));
}

// A field of the demonstration window (40 characters) is passed with its padding.
TEST(Parse, AFixedFieldWithItsPadding) {
    // The field holds 12 characters and 28 blanks; those blanks must not count as further, empty
    // words.
    const rt::FixedText<40> field("John Q Smith");
    EXPECT_EQ(VOK_Parse(field.view(), 0), padded("John Q"));
    // Storing the 255-character result in a shorter field cuts it to 20, here "John Q" and 14
    // blanks.
    const rt::FixedText<20> first(VOK_Parse(field.view(), 0));
    EXPECT_EQ(first.view(), "John Q              ");
}

// Views are enough here, since the rows are built from string literals, which live as long as the
// program.
struct SaluteCase {
    const char* what;
    std::string_view first, init, last;
    std::string_view expected;
};

// The line is the first name without trailing blanks, a blank, then the initial with a period and
// a blank if it is not blank, then the last name as given. So " John", " Q" and " Smith" give "
// John  Q.  Smith", and three blank fields of three give four blanks: the separator and the
// untouched last name.
TEST(Salute, Cases) {
    const SaluteCase cases[] = {
        {"empty initial", "John", "", "Smith", "John Smith"},
        {"blank initial: no period", "John", "     ", "Smith", "John Smith"},
        {"initial", "John", "Q", "Smith", "John Q. Smith"},
        {"initial typed with its period gives two", "John", "Q.", "Smith", "John Q.. Smith"},
        {"a middle name is not shortened", "John", "Quincy", "Adams", "John Quincy. Adams"},
        {"first name and initial lose their trailing blanks", "John    ", "Q   ", "Smith",
         "John Q. Smith"},
        {"the last name keeps its trailing blanks", "John", "Q", "Smith   ", "John Q. Smith   "},
        {"leading blanks stay", " John", " Q", " Smith", " John  Q.  Smith"},
        {"blank first name begins with a blank", "", "", "Smith", " Smith"},
        {"all blank", "   ", "   ", "   ", "    "},
        {"all empty", "", "", "", " "},
    };
    for (const SaluteCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(vok::salute(c.first, c.init, c.last), c.expected);
        // The expected text is compared unpadded, so the result must carry no padding of its own.
        EXPECT_EQ(VOK_Salute(c.first, c.init, c.last), c.expected);
    }
}

TEST(Salute, NamesOfEveryScript) {
    // The blank rules hold for other space characters too: a no-break space alone as initial
    // yields no period. Each ill-formed byte becomes one U+FFFD, in the last name as well,
    // although its blanks are left alone.
    const SaluteCase cases[] = {
        {"Polish", "\u0141ukasz", "\u017b", "\u017b\u00f3\u0142kiewski",
         "\u0141ukasz \u017b. \u017b\u00f3\u0142kiewski"},
        {"a no-break space is a blank initial", "Hans", "\u00a0", "Gro\u00df", "Hans Gro\u00df"},
        {"trailing blanks of any kind go", "Zoe\u0308\u00a0\u3000", "\u0130\u2009", "Li",
         "Zoe\u0308 \u0130. Li"},
        {"an emoji initial", "Ann", "\U0001F44D\U0001F3FD", "Smith",
         "Ann \U0001F44D\U0001F3FD. Smith"},
        {"ill-formed bytes are repaired", "A\xff", "", "B\xc3", "A\ufffd B\ufffd"},
    };
    for (const SaluteCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VOK_Salute(c.first, c.init, c.last), c.expected);
    }
}

// The window's three 20-character fields, the result stored into its 50-character field.
TEST(Salute, FromFixedFields) {
    const rt::FixedText<20> first("John"), init("Q"), last("Smith"), none;
    // Only the last name's padding survives: "Smith" fills 5 of its 20 characters, which leaves 15
    // blanks at the end.
    EXPECT_EQ(VOK_Salute(first.view(), init.view(), last.view()),
              "John Q. Smith" + std::string(15, ' '));
    // The joined line is 25 characters long, "John Smith" and 15 blanks, and the wider field fills
    // the remaining 25.
    const rt::FixedText<50> shown(VOK_Salute(first.view(), none.view(), last.view()));
    EXPECT_EQ(shown.view(), "John Smith" + std::string(40, ' '));
}

}  // namespace
