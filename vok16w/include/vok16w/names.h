#pragma once
#include "vok16w/export.h"  // first: it stops a compiler that is not in C++20 mode
/// @file
/// Person names: a typed salutation taken apart into first and last name, and a salutation
/// line put together from first name, initial and last name.
///
/// Words are separated by blanks and nothing else, one blank each: "Smith, John" is the two
/// words "Smith," and "John", and two blanks in a row enclose an empty word. A blank is any
/// space separator of Unicode, the no-break space included; a tab is none. Trailing blanks
/// of the salutation never count; leading blanks do, a leading blank making the first word
/// empty. Texts are UTF-8 (ill-formed bytes become U+FFFD), every other character is kept,
/// and a word's length is counted in characters as a reader sees them (runtime/fixed_text.h).
/// The parts follow from the number of words and their lengths alone; there is no list of
/// titles or suffixes:
///
///   words  deciding word          first name                last name  example
///   1                             blank                     blank      "Smith"
///   2                             word 1                    word 2     "Mr. Smith": "Mr."
///   3      word 3 of 3 or more    word 2; words 1-2 when    word 3     "John Q Smith":
///                                 word 2 has 0 or 1 chars              "John Q", "Smith"
///   3      word 3 of 1 or 2       word 1                    word 2     "John Smith Jr"
///   4+     word 4 of 3 or more    words 2-3                 word 4     "Mr. John Q Smith"
///   4+     word 4 of 0 to 2       word 2                    word 3     "John Q Smith Jr": "Q"
///
/// With four or more words the first is a title and is dropped, and a fifth word and all
/// after it are ignored. "Words 1-2" is the text from the first word to the second, the
/// blank between them included, so "John  Smith" (two blanks) gives "John " and "Smith".
///
/// For C++ callers vok::parseName is the way in: it returns both parts at once. No routine
/// here keeps or touches any shared state.

#include <cstdint>
#include <string>
#include <string_view>

#include "vok16w/types.h"

namespace vok {

/// The two parts of a salutation, each cut at 255 characters.
struct ParsedName {
    FixedText<255> first;  ///< The first name, blank when there is none.
    FixedText<255> last;   ///< The last name, blank when there is none.
};

/// Both parts of `Salute`, a text of any length.
///
///     parseName("Mr. John Smith").first == "John"
VOK16W_API ParsedName parseName(std::string_view Salute);

/// `First_Name` and `Init_Name` without their trailing blanks, `Last_Name` as passed:
/// "First Last" when the initial is blank, else "First Init. Last". Leading blanks stay;
/// nothing looks for a period already typed.
///
///     salute("John", "Q", "Smith") == "John Q. Smith"
VOK16W_API std::string salute(std::string_view First_Name, std::string_view Init_Name,
                              std::string_view Last_Name);

}  // namespace vok

/// The first name of `Salute` when `Which` is 0, else the last name, as a 255-character
/// blank-padded text. VOK_Parse("John Q Smith", 0) starts "John Q" followed by blanks
VOK16W_API std::string VOK_Parse(std::string_view Salute, std::uint8_t Which);

/// vok::salute.
///
///     VOK_Salute("John", " ", "Smith") == "John Smith"
VOK16W_API std::string VOK_Salute(std::string_view First_Name, std::string_view Init_Name,
                                  std::string_view Last_Name);
