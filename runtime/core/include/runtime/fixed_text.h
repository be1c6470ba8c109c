#pragma once
/// @file
// Fixed-length, blank-padded texts: the storage form of every text field.
//
// A FixedText<N> always holds exactly N characters. Assigning a longer text cuts it to N;
// a shorter one is padded with blanks. Comparison ignores trailing blanks, so a field
// holding "Mon  " equals "Mon".

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace rt {

/// `text` without its trailing blanks.
constexpr std::string_view trimRight(std::string_view text) noexcept {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

/// Equality that ignores trailing blanks on both sides ("Yes  " == "Yes").
constexpr bool equalsIgnoringTrailingBlanks(std::string_view a, std::string_view b) noexcept {
    return trimRight(a) == trimRight(b);
}

/// Copies `source` into `target`, cutting or padding with blanks: the one assignment rule.
/// `source` may lie within `target` (a field assigned a part of itself).
constexpr void assignPadded(std::span<char> target, std::string_view source) noexcept {
    const std::size_t n = std::min(target.size(), source.size());
    if (std::is_constant_evaluated()) {
        // move() compares the two pointers, which a constant expression may not do when
        // they point into different arrays; a copy of the source needs no comparison.
        const std::vector<char> part(source.begin(), source.begin() + n);
        std::copy(part.begin(), part.end(), target.begin());
    } else {
        std::char_traits<char>::move(target.data(), source.data(), n);
    }
    std::fill(target.begin() + static_cast<std::ptrdiff_t>(n), target.end(), ' ');
}

/// A text field of exactly N characters, blank-padded (see the top of this file).
template <std::size_t N>
class FixedText {
  public:
    /// N blanks.
    constexpr FixedText() noexcept { chars_.fill(' '); }
    /// `text` cut or padded to N characters.
    constexpr FixedText(std::string_view text) noexcept {
        assign(text);
    }  // NOLINT: implicit like a field assignment

    /// Holds `text` cut or padded to N characters.
    constexpr FixedText& operator=(std::string_view text) noexcept {
        assign(text);
        return *this;
    }
    /// Holds `text` cut or padded to N characters.
    constexpr void assign(std::string_view text) noexcept { assignPadded(chars_, text); }
    /// Holds N blanks.
    constexpr void clear() noexcept { chars_.fill(' '); }

    /// N.
    static constexpr std::size_t size() noexcept { return N; }
    /// All N characters, trailing blanks included.
    constexpr std::string_view view() const noexcept { return {chars_.data(), N}; }
    /// The text without trailing blanks.
    constexpr std::string_view trimmed() const noexcept { return trimRight(view()); }
    /// All N characters as a string.
    std::string str() const { return std::string(view()); }
    /// Writable storage, for the runtime's field binding.
    constexpr std::span<char> chars() noexcept { return chars_; }

    /// Equal when the texts are, trailing blanks not counted.
    friend constexpr bool operator==(const FixedText& a, std::string_view b) noexcept {
        return equalsIgnoringTrailingBlanks(a.view(), b);
    }
    /// Equal when the texts are, trailing blanks not counted, whatever their lengths.
    template <std::size_t M>
    friend constexpr bool operator==(const FixedText& a, const FixedText<M>& b) noexcept {
        return equalsIgnoringTrailingBlanks(a.view(), b.view());
    }

  private:
    std::array<char, N> chars_{};
};

}  // namespace rt
