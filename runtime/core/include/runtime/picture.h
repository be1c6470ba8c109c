#pragma once
// Display pictures: how a field is shown and typed. A picture is written without a
// leading sign, case-insensitively.
//
//   Sn      text of n characters, cut or blank-padded.            S5: "Mon  "
//   Nw      whole number right-aligned in w characters.           N6: "    43"
//   N0w     the same with leading zeros.                          N03: "043"
//   N-w     signed: a negative number keeps its minus.            N-6: "    -3"
//   N_w     the same as Nw; the underscore asks for no grouping,
//           which no N picture here does anyway.                  N_4: "1996"
//   N$w.2   dollars and cents, "$" before the digits.             N$9.2: "  $123.45"
//   Nw.2    two decimals without the dollar sign.                 N7.2: " 123.45"
//   D1      MM/DD/YY                                              "02/12/96"
//   D2      MM/DD/YYYY                                            "02/12/1996"
//   D3      Mon DD, YYYY                                          "Feb 12, 1996"
//   D4      Month D, YYYY                                         "February 12, 1996"
//   T2      HH:MM, 24 hours                                       "14:05"
//   T3      HH:MMAM / HH:MMPM, 12 hours                           "02:05PM"
//   T6      HH:MM:SSAM / HH:MM:SSPM, 12 hours                     "02:05:09PM"
//
// A picture name may start with '@' and ignores case ("@n$9.2" is N$9.2). Number flags
// (0 - _ $) stand before the width in any order, each at most once.
//
// A number that does not fit its width, or a negative number in a picture without the
// minus, shows as w '#' characters; so does a date whose year lies outside 1..9999 and a
// time outside 1..8640000. Date 0 and time 0 show as blanks of the picture's width. D4 is
// not padded: width() is its longest text ("September 30, 1998").
//
// Parsing accepts what formatting produces plus leading and trailing blanks; for dates also
// one-digit month and day, in D3 and D4 a full or three-letter month name in any case, and,
// in every date picture, a two-digit year (see rt::expandTwoDigitYear) beside the
// four-digit one. Typed dates must exist (no 31 April). Times accept H:MM, H:MM:SS and
// H:MM:SS.hh, with or without AM/PM, in every time picture. Numbers accept an optional "$"
// in dollar pictures and a minus only in signed ones; a value the picture would show as
// '#' is rejected, and so is blank text in a picture that cannot show 0 (N2.2, N0$1);
// otherwise blank text gives 0 for numbers, dates and times. Text that does not parse gives
// std::nullopt.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class Picture {
  public:
    enum class Kind { Text, Number, Date, Time };

    /// std::nullopt for a text that names no picture.
    static std::optional<Picture> parse(std::string_view text) noexcept;

    Kind kind() const noexcept { return kind_; }
    /// Characters the picture shows.
    int width() const noexcept { return width_; }
    bool isSigned() const noexcept { return signed_; }
    bool leadingZeros() const noexcept { return zeros_; }
    bool dollar() const noexcept { return dollar_; }
    int decimals() const noexcept { return decimals_; }
    int style() const noexcept { return style_; }  // 1..4 for D, 2, 3, 6 for T

    /// Number pictures: `value` in whole units, or in hundredths when decimals() is 2.
    std::string formatNumber(std::int64_t value) const;
    /// Date pictures: a day number (0 = blank).
    std::string formatDate(std::int32_t day) const;
    /// Time pictures: hundredths since midnight plus one (0 = blank). T2 shows a time past the
    /// day too, as hours beyond 23 (up to 99:59); the others only the times of one day.
    std::string formatTime(std::int32_t time) const;
    /// Text pictures: `text` cut or padded to the width.
    std::string formatText(std::string_view text) const;

    /// Inverse of formatNumber (hundredths when decimals() is 2).
    std::optional<std::int64_t> parseNumber(std::string_view text) const;
    /// Inverse of formatDate; blank text gives 0. An ISO 8601 date (2024-07-04) is read under
    /// every date picture as well.
    std::optional<std::int32_t> parseDate(std::string_view text) const;
    /// Inverse of formatTime; blank text gives 0.
    std::optional<std::int32_t> parseTime(std::string_view text) const;

  private:
    Kind kind_ = Kind::Text;
    int width_ = 0;
    bool signed_ = false;
    bool zeros_ = false;
    bool dollar_ = false;
    int decimals_ = 0;
    int style_ = 0;
};

}  // namespace rt
