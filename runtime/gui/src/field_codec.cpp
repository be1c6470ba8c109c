#include "field_codec.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <type_traits>

#include "runtime/calendar.h"
#include "runtime/packed.h"

namespace rt::detail {
namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Spelled out: clang 14 does not deduce aggregate template arguments.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kLastTime = 8640000;  // 23:59:59.99

template <class T>
constexpr Range rangeOf() noexcept {
    return {std::numeric_limits<T>::min(), std::numeric_limits<T>::max()};
}

std::int64_t power10(int digits) noexcept {
    std::int64_t p = 1;
    for (int i = 0; i < std::min(digits, 18); ++i) p *= 10;
    return p;
}

std::string toLatin1(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QString fromLatin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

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

Range Range::intersect(const Range& o) const noexcept {
    return {std::max(low, o.low), std::min(high, o.high)};
}

bool isTextField(const FieldRef& field) noexcept {
    return std::holds_alternative<std::span<char>>(field);
}

bool isBound(const FieldRef& field) noexcept {
    return !std::holds_alternative<std::monostate>(field);
}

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
            const int digits =
                picture.width() - (picture.dollar() ? 1 : 0) - (picture.decimals() > 0 ? 1 : 0);
            if (digits <= 0) return {0, 0};
            const std::int64_t high = power10(digits) - 1;
            return {picture.isSigned() ? -(power10(digits - 1) - 1) : 0, high};
        }
        case Picture::Kind::Date:
            // Years below 100 would read back as two-digit years.
            return {daysFromCivil(1, 1, 100), daysFromCivil(12, 31, 9999)};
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
    if (ranged && (def.rangeLow != 0 || def.rangeHigh != 0))
        range = {std::min(def.rangeLow, def.rangeHigh), std::max(def.rangeLow, def.rangeHigh)};
    else if (picture)
        range = pictureRange(*picture);
    return range.intersect(typeRange(field));
}

std::optional<std::int64_t> fieldValue(const FieldRef& field) noexcept {
    return std::visit(
        Overloaded{
            [](std::monostate) -> std::optional<std::int64_t> { return std::nullopt; },
            [](std::span<char>) -> std::optional<std::int64_t> { return std::nullopt; },
            [](PackedDate* p) -> std::optional<std::int64_t> { return unpackDate(*p); },
            [](PackedTime* p) -> std::optional<std::int64_t> { return unpackTime(*p); },
            [](auto* p) -> std::optional<std::int64_t> { return *p; },
        },
        field);
}

bool setFieldValue(const FieldRef& field, std::int64_t value) noexcept {
    if (!typeRange(field).contains(value)) return false;
    return std::visit(Overloaded{
                          [](std::monostate) { return false; },
                          [](std::span<char>) { return false; },
                          [value](PackedDate* p) {
                              const PackedDate packed = packDate(static_cast<std::int32_t>(value));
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
            return fromLatin1(picture->formatNumber(value));
        case Picture::Kind::Date:
            return fromLatin1(picture->formatDate(static_cast<std::int32_t>(value)));
        case Picture::Kind::Time:
            return fromLatin1(picture->formatTime(static_cast<std::int32_t>(value)));
        case Picture::Kind::Text:
            return fromLatin1(picture->formatText(std::to_string(value)));
    }
    return {};
}

std::optional<std::int64_t> parseValue(const std::optional<Picture>& picture, const QString& text) {
    const std::string bytes = toLatin1(text);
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
    if (const auto* text = std::get_if<std::span<char>>(&field)) {
        const std::string_view value(text->data(), text->size());
        return fromLatin1(picture ? picture->formatText(value) : std::string(value));
    }
    const auto value = fieldValue(field);
    return value ? formatValue(picture, *value) : QString();
}

qsizetype lengthWithoutTrailingBlanks(const QString& text) noexcept {
    qsizetype length = text.size();
    while (length > 0 && text[length - 1] == u' ') --length;
    return length;
}

bool holdsEveryCharacter(const FieldRef& field, const QString& text) {
    if (!std::holds_alternative<std::span<char>>(field)) return true;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 256; });
}

bool storeText(const FieldRef& field, const std::optional<Picture>& picture, const Range& range,
               const QString& text) {
    if (const auto* target = std::get_if<std::span<char>>(&field)) {
        std::string value = toLatin1(text);
        if (picture && picture->kind() == Picture::Kind::Text) value = picture->formatText(value);
        value.resize(target->size(), ' ');
        std::copy(value.begin(), value.end(), target->begin());
        return true;
    }
    const auto value = parseValue(picture, text);
    if (!value || !range.contains(*value)) return false;
    return setFieldValue(field, *value);
}

}  // namespace rt::detail
