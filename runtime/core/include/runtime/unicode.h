#pragma once
// Unicode text for the runtime: every text is UTF-8.
//
// Characters are counted as a reader sees them: one character is one extended grapheme
// cluster (Unicode Standard Annex #29), so "e" with a combining acute, a flag or a thumb
// with its skin tone is one character, the same as "é". A cut falls between characters.
//
// Ill-formed UTF-8 (a stray continuation byte, a truncated sequence, an overlong form, a
// surrogate, anything above U+10FFFF) is never passed on: where a text enters a routine,
// each maximal ill-formed subpart becomes one U+FFFD REPLACEMENT CHARACTER, the practice
// the Unicode Standard recommends (chapter 3, "U+FFFD Substitution of Maximal Subparts").
// Files that are not well-formed UTF-8 are read as Latin-1 instead (decodeFileText).
//
// Case follows Unicode's full, language-neutral mappings (ICU's root locale): "ß" raises to
// "SS", "İ" lowers to "i" and a combining dot above, a final sigma lowers to "ς". The
// program has no language of its own, and a field may hold names of several languages, so
// no language's special rules (the Turkish dotless i among them) are applied.
//
// Text of ASCII only takes paths that never reach the Unicode tables.

#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

/// True when `text` is well-formed UTF-8.
bool isUtf8(std::string_view text) noexcept;
/// True when every byte of `text` is below 0x80.
bool isAscii(std::string_view text) noexcept;
/// True for ASCII without a carriage return (which joins a line feed after it): text in
/// which one byte is one character.
bool isSimpleAscii(std::string_view text) noexcept;
/// `text` with each maximal ill-formed subpart replaced by U+FFFD; well-formed text as it is.
std::string toValidUtf8(std::string_view text);
/// Each byte of `text` as the Latin-1 character of that code.
std::string latin1ToUtf8(std::string_view text);
/// Bytes read from a file as UTF-8 text: well-formed UTF-8 as it is, anything else taken as
/// Latin-1 (older files), which never fails and loses nothing.
std::string decodeFileText(std::string_view bytes);

/// A cut of a text after at most some number of characters.
struct CharacterCut {
    std::size_t bytes = 0;       ///< bytes of the characters kept
    std::size_t characters = 0;  ///< how many were kept
};
/// The first `limit` characters of the well-formed UTF-8 `text` (all of them when it has
/// fewer), never ending inside a character.
CharacterCut cutCharacters(std::string_view text, std::size_t limit);
/// Characters (grapheme clusters) of the well-formed UTF-8 `text`.
std::size_t characterCount(std::string_view text);

/// True for a blank: any space separator (general category Zs), the no-break space
/// included. Tabs and line breaks are no blanks.
bool isBlank(char32_t c) noexcept;
namespace detail {
std::size_t wideBlankAt(std::string_view text, std::size_t at) noexcept;
}
/// The length in bytes of the blank that starts at `at` in well-formed `text`, or 0.
inline std::size_t blankAt(std::string_view text, std::size_t at) noexcept {
    if (at >= text.size()) return 0;
    const auto b = static_cast<unsigned char>(text[at]);
    if (b == ' ') return 1;
    // Every other blank starts with one of these bytes.
    if (b != 0xC2 && b != 0xE1 && b != 0xE2 && b != 0xE3) return 0;
    return detail::wideBlankAt(text, at);
}
/// `text` without its trailing blanks of every kind.
std::string_view trimRightBlanks(std::string_view text) noexcept;

/// What one pass over a text finds of its first words: whether it is well-formed, where it
/// ends without trailing blanks, where its first blanks lie and how many characters each
/// word between them has (two blanks in a row hold an empty word).
struct WordScan {
    static constexpr std::size_t kBlanks = 4;
    /// Well-formed UTF-8 whose characters the pass could count itself: only then is the rest
    /// filled in.
    bool plain = false;
    std::size_t end = 0;     ///< bytes without the trailing blanks
    std::size_t blanks = 0;  ///< blanks found before `end`, at most kBlanks
    std::size_t blankAt[kBlanks] = {};
    std::size_t blankSize[kBlanks] = {};
    /// Characters of word k, from the blank before it (or the start) to the next blank
    /// (or `end`), for k up to `blanks`.
    std::size_t characters[kBlanks + 1] = {};
};
/// The pass: checks the UTF-8, finds the blanks and counts the characters of the first words,
/// the rest of the text only checked. A combining mark or an emoji modifier after a letter or
/// a symbol is part of its character; a text with any other code point that may join its
/// neighbours (one after a blank or a control, a joiner, a flag's halves, a CR) or with
/// ill-formed bytes is not `plain`.
WordScan scanWords(std::string_view text) noexcept;

/// Full upper-case mapping of well-formed UTF-8 ("straße" gives "STRASSE").
std::string upperUnicode(std::string_view text);
/// Full lower-case mapping of well-formed UTF-8, final sigma included.
std::string lowerUnicode(std::string_view text);
/// `text` with its first code point in title case by the full mapping ("ßa" gives "Ssa",
/// "ǆ" gives "ǅ"); a first character without one is kept. The rest is unchanged.
std::string titleFirst(std::string_view text);
/// titleFirst(text) appended to `out`.
void appendTitleFirst(std::string& out, std::string_view text);
/// Code points of well-formed UTF-8: never fewer than its characters.
std::size_t codePointCount(std::string_view text) noexcept;
/// The well-formed UTF-8 `text` cut to `length` characters and padded with blanks to that
/// many (padded() of runtime/fixed_text.h, for text known to be well-formed).
std::string padValid(std::string_view text, std::size_t length);
/// Full case folding of well-formed UTF-8, for comparing without regard to case.
std::string foldCase(std::string_view text);

}  // namespace rt
