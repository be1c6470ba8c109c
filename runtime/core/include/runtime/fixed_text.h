#pragma once
#include "export.h"  // beside this header, here and installed; first: the C++20 check
/// @file
/// Fixed-length, blank-padded texts: the storage form of every text field.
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
// splits one. The bytes a field takes therefore vary: a FixedText<N> keeps up to N bytes
// (any ASCII text) within itself and more on the heap, and nothing is ever cut for want of
// room. Keeping the common case inside the field makes one cheap to make, copy and drop:
// the date and time parts are values of several fields each.
//
// Ill-formed UTF-8 assigned to a field is repaired as it enters: each maximal ill-formed
// subpart becomes one U+FFFD, which then counts as one character. A field never holds
// ill-formed UTF-8.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace rt {

/// `text` without its trailing blanks (the padding blank, U+0020).
constexpr std::string_view trimRight(std::string_view text) noexcept {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

/// Equality that ignores trailing blanks on both sides: `"Yes  " == "Yes"`.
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
    RT_API void assign(std::string_view text);
    /// All blanks.
    void clear() noexcept {
        release();
        data_ = room_;
        std::memset(room_, ' ', length_);
        size_ = length_;
    }
    /// All of its characters, trailing blanks included, as UTF-8.
    std::string_view view() const noexcept { return {data_, size_}; }
    /// The text without trailing blanks.
    std::string_view trimmed() const noexcept { return trimRight(view()); }
    /// All of its characters as a string.
    std::string str() const { return std::string(view()); }
    /// Writable bytes for a writer that stores exactly length() ASCII characters in place
    /// (the date and time parts); any other text goes through assign().
    std::span<char> asciiChars() noexcept {
        if (size_ != length_) [[unlikely]] clear();
        return {data_, length_};
    }

  protected:
    /// `length` blanks in `room`, which holds `roomBytes` >= `length` bytes and lasts as
    /// long as the field.
    TextField(char* room, std::size_t roomBytes, std::size_t length) noexcept
        : room_(room), data_(room), size_(static_cast<std::uint32_t>(length)),
          roomBytes_(static_cast<std::uint32_t>(roomBytes)),
          length_(static_cast<std::uint32_t>(length)) {
        std::memset(room, ' ', length);
    }
    /// A copy of `other`'s bytes, in `room` when they fit.
    TextField(char* room, std::size_t roomBytes, const TextField& other)
        : room_(room), data_(room), size_(0), roomBytes_(static_cast<std::uint32_t>(roomBytes)),
          length_(other.length_) {
        put(other.view());
    }
    /// Only a FixedText of the same length copies another: a field keeps its length.
    TextField& operator=(const TextField& other) {
        if (this != &other) put(other.view());
        return *this;
    }
    /// Takes over `other`'s heap bytes, or copies the bytes it holds within itself; `other`
    /// is left blank.
    void takeFrom(TextField& other) noexcept {
        if (other.data_ != other.room_) {
            release();
            data_ = other.data_;
            size_ = other.size_;
            other.data_ = other.room_;
        } else {
            put(other.view());
        }
        other.clear();
    }
    /// Not copied: a field's bytes belong to the FixedText that holds it.
    TextField(const TextField&) = delete;
    /// Frees the text the field owns.
    ~TextField() { release(); }

  private:
    /// Stores `bytes`, already the field's characters: within the field when they fit (so
    /// length() ASCII characters always lie there), else on the heap.
    RT_API void put(std::string_view bytes);
    void release() noexcept {
        if (data_ != room_) [[unlikely]] delete[] data_;
    }

    char* room_;                // the bytes within the field
    char* data_;                // room_, or a heap block of more than roomBytes_
    std::uint32_t size_;        // bytes in use
    std::uint32_t roomBytes_;
    std::uint32_t length_;
};

namespace detail {
/// The bytes a FixedText keeps within itself, a base ahead of TextField so that they exist
/// before it fills them.
/// Rounded up to 16 bytes: a writer may then store a whole 16-byte block at the start
/// (the date parts' names), and a little more than ASCII fits.
template <std::size_t N>
struct FieldRoom {
    static constexpr std::size_t kBytes = (N + 15) / 16 * 16 + (N == 0 ? 16 : 0);
    char room[kBytes];
};
}  // namespace detail

/// A text field of exactly N characters, blank-padded (see the top of this file).
template <std::size_t N>
class FixedText : private detail::FieldRoom<N>, public TextField {
    using Room = detail::FieldRoom<N>;

  public:
    /// N blanks.
    FixedText() noexcept : TextField(Room::room, Room::kBytes, N) {}
    /// `text` cut or padded to N characters.
    FixedText(std::string_view text) : TextField(Room::room, Room::kBytes, N) {  // NOLINT: like a field assignment
        assign(text);
    }
    /// A copy of `other`'s characters.
    FixedText(const FixedText& other) : TextField(Room::room, Room::kBytes, other) {}
    /// `other`'s characters; `other` is left blank.
    FixedText(FixedText&& other) noexcept : TextField(Room::room, Room::kBytes, N) {
        takeFrom(other);
    }
    /// Holds `other`'s characters.
    FixedText& operator=(const FixedText& other) {
        TextField::operator=(other);
        return *this;
    }
    /// Holds `other`'s characters; `other` is left blank.
    FixedText& operator=(FixedText&& other) noexcept {
        if (this != &other) takeFrom(other);
        return *this;
    }
    /// Frees the text the field owns.
    ~FixedText() = default;

    /// Holds `text` cut or padded to N characters.
    FixedText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }

    /// N.
    static constexpr std::size_t size() noexcept { return N; }

    /// TextField::asciiChars(), in the field: N ASCII characters never lie elsewhere.
    std::span<char, N> asciiChars() noexcept {
        if (view().size() != N) [[unlikely]] clear();
        return std::span<char, N>(Room::room, N);
    }
    /// asciiChars() as the start of a block of 16 bytes, whose bytes past N are no part of
    /// the text: for a writer that copies whole blocks.
    char* asciiBlock16() noexcept {
        static_assert(Room::kBytes >= 16);
        return asciiChars().data();
    }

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
