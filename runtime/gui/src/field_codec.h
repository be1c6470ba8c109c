#pragma once
// Bound fields seen through their pictures: the one place that knows how each field type
// is shown as text and read back. Text fields hold UTF-8 and count characters as
// grapheme clusters (runtime/fixed_text.h).

#include <cstdint>
#include <optional>

#include <QString>

#include "runtime/control.h"
#include "runtime/definition.h"
#include "runtime/picture.h"
#include "runtime/window.h"

namespace rt::detail {

bool isTextField(const FieldRef& field) noexcept;
bool isBound(const FieldRef& field) noexcept;

/// Values a number-like field can hold; text and unbound fields: the int32 range.
Range typeRange(const FieldRef& field) noexcept;
/// Values a picture can show without overflowing.
Range pictureRange(const Picture& picture) noexcept;
/// What a control accepts: its own range when it has one (spin boxes), otherwise its
/// picture's; never more than its field can hold.
Range controlRange(const ControlDef& def, const std::optional<Picture>& picture,
                   const FieldRef& field) noexcept;

/// A number-like field as a number: whole numbers as they are, a packed date as its day
/// number, a packed time as its hundredths. std::nullopt for text and unbound fields.
std::optional<std::int64_t> fieldValue(const FieldRef& field) noexcept;
/// Stores `value`; false (field unchanged) when the field's type cannot hold it.
bool setFieldValue(const FieldRef& field, std::int64_t value) noexcept;

QString formatValue(const std::optional<Picture>& picture, std::int64_t value);
std::optional<std::int64_t> parseValue(const std::optional<Picture>& picture, const QString& text);

/// The field as its control shows it.
QString formatField(const FieldRef& field, const std::optional<Picture>& picture);
/// The length of `text` without its trailing blanks.
qsizetype lengthWithoutTrailingBlanks(const QString& text) noexcept;
/// `text` as the runtime's UTF-8.
std::string toUtf8(const QString& text);
/// Why a text field cannot take `text` at all, or an empty text when it can: it holds a
/// control character. Always empty for other fields.
QString controlRefusal(const FieldRef& field, const QString& text);
/// Why a text field cannot take `text` as typed, or an empty text when it can: a control
/// character, or more characters (trailing blanks aside) than the field's length. Always
/// empty for other fields.
QString refusal(const FieldRef& field, const QString& text);
/// What a spin box of `picture` within `range` takes, said when it refuses typed text.
QString spinRefusal(const std::optional<Picture>& picture, const Range& range);
/// Reads `text` into the field; false (field unchanged) when the picture rejects the text
/// or its value lies outside `range` or the field's type.
bool storeText(const FieldRef& field, const std::optional<Picture>& picture, const Range& range,
               const QString& text);

}  // namespace rt::detail
