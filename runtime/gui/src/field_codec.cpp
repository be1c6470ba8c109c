/*
 * Turns the value of a bound field into the text shown for it, and typed text back into the field.
 * Number-like fields pass through a 64-bit integer: fieldValue reads it, formatValue shows it
 * through the picture, parseValue reads it back, and setFieldValue narrows it to the field's type
 * after a range check. Text fields skip that integer and go directly between their UTF-8 content
 * and a QString. The range functions work out limits of the kind storeText takes, and the refusal
 * functions word the messages for input that does not fit.
 */
#include "field_codec.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <type_traits>

#include "runtime/civil_date.h"
#include "runtime/packed.h"
#include "runtime/unicode.h"

namespace rt::detail {
namespace {

// Joins several lambdas into one callable for std::visit. A lambda that names the exact pointer
// type wins over a generic auto one, so the auto cases below take just the alternatives not listed
// beside them.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Spelled out: clang 14 does not deduce aggregate template arguments.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
// 24 * 3600 * 100 hundredths. With 23:59:59.99 as the last number, 00:00:00.00 is 1; 0 lies
// outside the day, yet the time ranges below admit it.
constexpr std::int64_t kLastTime = 8640000;  // 23:59:59.99

template <class T>
constexpr Range rangeOf() noexcept {
    return {std::numeric_limits<T>::min(), std::numeric_limits<T>::max()};
}

std::int64_t power10(int digits) noexcept {
    std::int64_t p = 1;
    // Stops at 10^18, the largest power of ten an int64 holds; zero or negative digits give 1.
    for (int i = 0; i < std::min(digits, 18); ++i) p *= 10;
    return p;
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Reads a whole decimal number with optional spaces around it: "  -12 " gives -12. Text that is
// empty or blank, has a leading plus, has anything after the digits ("12 3"), or overflows int64
// gives std::nullopt, because from_chars must succeed and also end exactly at the end of the
// trimmed text.
std::optional<std::int64_t> parseInteger(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// Ranges with no value in common come out with low above high: 10..20 and 30..40 give 30..20.
Range Range::intersect(const Range& o) const noexcept {
    return {std::max(low, o.low), std::min(high, o.high)};
}

bool isTextField(const FieldRef& field) noexcept {
    return std::holds_alternative<TextField*>(field);
}

bool isBound(const FieldRef& field) noexcept {
    return !std::holds_alternative<std::monostate>(field);
}

// The generic case also covers packed dates, so for them the int32 range is only a first test;
// setFieldValue makes a second one after packing.
Range typeRange(const FieldRef& field) noexcept {
    return std::visit(Overloaded{
                          [](std::uint8_t*) { return rangeOf<std::uint8_t>(); },
                          [](std::int16_t*) { return rangeOf<std::int16_t>(); },
                          [](std::uint16_t*) { return rangeOf<std::uint16_t>(); },
                          [](PackedTime*) {
                              return Range{0, kLastTime};
                          },
                          [](auto) {
                              return Range{kInt32Min, kInt32Max};
                          },
                      },
                      field);
}

Range pictureRange(const Picture& picture) noexcept {
    switch (picture.kind()) {
        case Picture::Kind::Number: {
            // The currency sign and the decimal point each take one place of the width. A width of
            // 8 with both leaves 6 digits, so the high is 999999; when signed, the minus takes
            // another place and the low is -99999.
            const int digits =
                picture.width() - (picture.dollar() ? 1 : 0) - (picture.decimals() > 0 ? 1 : 0);
            if (digits <= 0) return {0, 0};
            const std::int64_t high = power10(digits) - 1;
            return {picture.isSigned() ? -(power10(digits - 1) - 1) : 0, high};
        }
        case Picture::Kind::Date:
            // Years below 100 would read back as two-digit years.
            return {dayOf(Year{100}, Month{1}, MonthDay{1}).number,
                    dayOf(Year{9999}, Month{12}, MonthDay{31}).number};
        case Picture::Kind::Time:
            return {0, kLastTime};
        case Picture::Kind::Text:
            break;
    }
    return {kInt32Min, kInt32Max};
}

Range controlRange(const ControlDef& def, const std::optional<Picture>& picture,
                   const FieldRef& field) noexcept {
    Range range{kInt32Min, kInt32Max};
    const bool ranged = def.kind == ControlKind::Spin || def.kind == ControlKind::Custom;
    // Limits of 0 and 0 count as not set, and the picture then decides. Limits given in reverse
    // are put in order, so 10 and 1 become 1..10.
    if (ranged && (def.rangeLow != 0 || def.rangeHigh != 0))
        range = {std::min(def.rangeLow, def.rangeHigh), std::max(def.rangeLow, def.rangeHigh)};
    else if (picture)
        range = pictureRange(*picture);
    // The field's type has the last word: limits of 0..999 on a std::uint8_t field end as 0..255.
    return range.intersect(typeRange(field));
}

std::optional<std::int64_t> fieldValue(const FieldRef& field) noexcept {
    return std::visit(
        Overloaded{
            [](std::monostate) -> std::optional<std::int64_t> { return std::nullopt; },
            [](TextField*) -> std::optional<std::int64_t> { return std::nullopt; },
            [](PackedDate* p) -> std::optional<std::int64_t> { return unpackDate(*p); },
            [](PackedTime* p) -> std::optional<std::int64_t> { return unpackTime(*p); },
            [](auto* p) -> std::optional<std::int64_t> { return *p; },
        },
        field);
}

bool setFieldValue(const FieldRef& field, std::int64_t value) noexcept {
    // Checked before the narrowing casts below: 300 is refused for a std::uint8_t field, where a
    // bare cast would store 44.
    if (!typeRange(field).contains(value)) return false;
    return std::visit(Overloaded{
                          [](std::monostate) { return false; },
                          [](TextField*) { return false; },
                          [value](PackedDate* p) {
                              const PackedDate packed = packDate(static_cast<std::int32_t>(value));
                              // An empty PackedDate returned for a non-zero number is taken as a
                              // failed conversion, so just 0 may store the empty date. Testing
                              // before the assignment leaves the old date in place on failure.
                              if (value != 0 && packed == PackedDate{}) return false;
                              *p = packed;
                              return true;
                          },
                          [value](PackedTime* p) {
                              *p = packTime(static_cast<std::int32_t>(value));
                              return true;
                          },
                          [value](auto* p) {
                              *p = static_cast<std::remove_pointer_t<decltype(p)>>(value);
                              return true;
                          },
                      },
                      field);
}

QString formatValue(const std::optional<Picture>& picture, std::int64_t value) {
    if (!picture) return QString::number(value);
    switch (picture->kind()) {
        case Picture::Kind::Number:
            return fromUtf8(picture->formatNumber(value));
        case Picture::Kind::Date:
            return fromUtf8(picture->formatDate(static_cast<std::int32_t>(value)));
        case Picture::Kind::Time:
            return fromUtf8(picture->formatTime(static_cast<std::int32_t>(value)));
        case Picture::Kind::Text:
            return fromUtf8(picture->formatText(std::to_string(value)));
    }
    return {};
}

std::optional<std::int64_t> parseValue(const std::optional<Picture>& picture, const QString& text) {
    const std::string bytes = toUtf8(text);
    // A Text picture over a number is read as a plain integer, since formatValue made its text
    // from the plain decimal digits.
    if (!picture || picture->kind() == Picture::Kind::Text) return parseInteger(bytes);
    switch (picture->kind()) {
        case Picture::Kind::Number:
            return picture->parseNumber(bytes);
        case Picture::Kind::Date:
            return picture->parseDate(bytes);
        case Picture::Kind::Time:
            return picture->parseTime(bytes);
        case Picture::Kind::Text:
            break;
    }
    return std::nullopt;
}

QString formatField(const FieldRef& field, const std::optional<Picture>& picture) {
    if (const auto* text = std::get_if<TextField*>(&field)) {
        const std::string_view value = (*text)->view();
        return fromUtf8(picture ? picture->formatText(value) : std::string(value));
    }
    const auto value = fieldValue(field);
    // An unbound field has no value and shows as empty text.
    return value ? formatValue(picture, *value) : QString();
}

// Counts only the plain space as a blank, so a trailing tab stays in the length. Text made of
// spaces alone gives 0.
qsizetype lengthWithoutTrailingBlanks(const QString& text) noexcept {
    qsizetype length = text.size();
    while (length > 0 && text[length - 1] == u' ') --length;
    return length;
}

std::string toUtf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QString controlRefusal(const FieldRef& field, const QString& text) {
    if (!std::holds_alternative<TextField*>(field)) return {};
    // Line breaks, tabs and the other controls cannot be shown in one line of text, and the
    // files the fields go to take a line break for the end of a record.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("This field takes no control characters (tabs, line breaks).");
    return {};
}

QString refusal(const FieldRef& field, const QString& text) {
    // Control characters come first, so text that breaks both rules gets their message and not the
    // one about length.
    if (QString control = controlRefusal(field, text); !control.isEmpty()) return control;
    const auto* target = std::get_if<TextField*>(&field);
    if (target == nullptr) return {};
    const std::size_t length = (*target)->length();
    // Just the blanks at the end are forgiven: in a field of length 3, "abc  " passes, while "abc
    // d" counts five characters and is refused.
    const QString typed = text.left(lengthWithoutTrailingBlanks(text));
    if (characterCount(toValidUtf8(toUtf8(typed))) > length)
        return QStringLiteral("This field holds at most %1 characters.").arg(length);
    return {};
}

QString spinRefusal(const std::optional<Picture>& picture, const Range& range) {
    // The limits are shown through the field's own picture, so they read in the form the user sees
    // there; trimming removes the picture's padding from the middle of the sentence.
    const auto shown = [&](std::int64_t v) { return formatValue(picture, v).trimmed(); };
    const QString span = QStringLiteral("from %1 to %2").arg(shown(range.low), shown(range.high));
    // Without a picture the text is read as a plain integer, so the message asks for a number; a
    // Text picture reaches the same wording through the default.
    switch (picture ? picture->kind() : Picture::Kind::Number) {
        case Picture::Kind::Date:
            return QStringLiteral("Type a date %1, as the field shows it or as 2024-07-04.")
                .arg(span);
        case Picture::Kind::Time:
            return QStringLiteral("Type a time %1, as the field shows it.").arg(span);
        default:
            return QStringLiteral("Type a number %1.").arg(span);
    }
}

bool storeText(const FieldRef& field, const std::optional<Picture>& picture, const Range& range,
               const QString& text) {
    // A text field ignores `range` and always reports success. Nothing here tests length or
    // control characters; a caller that wants them refused asks refusal or controlRefusal first.
    if (auto* const* target = std::get_if<TextField*>(&field)) {
        std::string value = toUtf8(text);
        if (picture && picture->kind() == Picture::Kind::Text) value = picture->formatText(value);
        (*target)->assign(value);
        return true;
    }
    const auto value = parseValue(picture, text);
    // The field is written only in the last step, after the text has parsed and the value has
    // passed `range`, so each failure leaves it as it was.
    if (!value || !range.contains(*value)) return false;
    return setFieldValue(field, *value);
}

}  // namespace rt::detail
