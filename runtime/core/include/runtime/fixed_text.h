#pragma once
#include "export.h"  // beside this header, here and installed; first: the C++20 check
/// @file
// Fixed-length, blank-padded texts: the storage form of every text field.
//
// A FixedText<N> always holds exactly N characters of UTF-8. Assigning a longer text cuts
// it to N; a shorter one is padded with blanks. Comparison ignores trailing blanks, so a
// field holding "Mon  " equals "Mon".
//
// A character is what a reader takes for one: an extended grapheme cluster of Unicode
// (runtime/unicode.h), not a byte and not a code point. A field's length is what its user
// may type into it, and a user sees "é" typed as "e" and a combining accent, a flag, or a
// hand with its skin tone as one character each; counting code points would let a
// 20-character name field hold ten such hands and would cut a name between a letter and
// its accent. So a 40-character field holds 40 characters of any script, and a cut never
// splits one. The bytes a field takes therefore vary: it keeps them in a std::string (no
// allocation up to 15 bytes), and nothing is ever cut for want of room.
//
// Ill-formed UTF-8 assigned to a field is repaired as it enters: each maximal ill-formed
// subpart becomes one U+FFFD, which then counts as one character. A field never holds
// ill-formed UTF-8.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace rt {

/// `text` without its trailing blanks (the padding blank, U+0020).
constexpr std::string_view trimRight(std::string_view text) noexcept {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

/// Equality that ignores trailing blanks on both sides ("Yes  " == "Yes").
constexpr bool equalsIgnoringTrailingBlanks(std::string_view a, std::string_view b) noexcept {
    return trimRight(a) == trimRight(b);
}

/// `source` as well-formed UTF-8 cut to `length` characters and padded with blanks to
/// exactly that many: the one assignment rule of every text field.
RT_API std::string padded(std::string_view source, std::size_t length);

/// A text field of any length: what the runtime binds to a control. Each FixedText<N> is one.
class TextField {
  public:
    /// The field's length in characters.
    std::size_t length() const noexcept { return length_; }
    /// Cuts or pads `text` to the field's length; see padded().
    void assign(std::string_view text) { bytes_ = padded(text, length_); }
    /// All blanks.
    void clear() { bytes_.assign(length_, ' '); }
    /// All of its characters, trailing blanks included, as UTF-8.
    std::string_view view() const noexcept { return bytes_; }
    /// The text without trailing blanks.
    std::string_view trimmed() const noexcept { return trimRight(view()); }
    /// All of its characters as a string.
    std::string str() const { return bytes_; }
    /// Writable bytes for a writer that stores exactly length() ASCII characters in place
    /// (the date and time parts); any other text goes through assign().
    std::span<char> asciiChars() {
        if (bytes_.size() != length_) bytes_.assign(length_, ' ');
        return {bytes_.data(), length_};
    }

  protected:
    /// `length` blanks, or `text` cut or padded to `length` characters.
    ///@{
    explicit TextField(std::size_t length) : bytes_(length, ' '), length_(length) {}
    TextField(std::size_t length, std::string_view text)
        : bytes_(padded(text, length)), length_(length) {}
    ///@}
    /// Only a FixedText of the same length copies another: a field keeps its length.
    ///@{
    TextField(const TextField&) = default;
    TextField(TextField&&) noexcept = default;
    TextField& operator=(const TextField&) = default;
    TextField& operator=(TextField&&) noexcept = default;
    ~TextField() = default;
    ///@}

  private:
    std::string bytes_;
    std::size_t length_;
};

/// A text field of exactly N characters, blank-padded (see the top of this file).
template <std::size_t N>
class FixedText : public TextField {
  public:
    /// N blanks.
    FixedText() : TextField(N) {}
    /// `text` cut or padded to N characters.
    FixedText(std::string_view text) : TextField(N, text) {}  // NOLINT: like a field assignment

    /// Holds `text` cut or padded to N characters.
    FixedText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }

    /// N.
    static constexpr std::size_t size() noexcept { return N; }

    /// Equal when the texts are, trailing blanks not counted.
    friend bool operator==(const FixedText& a, std::string_view b) noexcept {
        return equalsIgnoringTrailingBlanks(a.view(), b);
    }
    /// Equal when the texts are, trailing blanks not counted, whatever their lengths.
    template <std::size_t M>
    friend bool operator==(const FixedText& a, const FixedText<M>& b) noexcept {
        return equalsIgnoringTrailingBlanks(a.view(), b.view());
    }
};

}  // namespace rt
