#pragma once
// Values of variables and queue fields as text, and text through a control's picture.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/record_fields.h"

namespace krv::ui {

// A value's text without a picture: strings clipped, numbers as the runtime writes them.
template <std::size_t N>
std::string valueText(const FixedString<N>& value) { return value.clipped(); }
inline std::string valueText(const std::string& value) { return value; }
// The text of a number that overflowed (stored too wide for its field, or a sum past what a
// value holds): no picture reads it as a value, and a number picture shows its overflow mark.
inline constexpr std::string_view overflowedText = "#";
inline std::string valueText(const Decimal& value) {
    return value.overflow() ? std::string(overflowedText) : value.toString();
}
template <int D, int P>
std::string valueText(const PackedDecimal<D, P>& value) {
    return valueText(value.get());
}
std::string valueText(double value);
template <class T>
    requires std::is_integral_v<T>
std::string valueText(T value) { return std::to_string(value); }
// After the plain numbers, so that a REAL field's double finds its own overload.
template <class T, FieldType F>
std::string valueText(const UnalignedField<T, F>& value) { return valueText(value.get()); }
inline std::string valueText(const Byte& value) { return std::to_string(static_cast<int>(value.value)); }
inline std::string valueText(const DateField& value) { return std::to_string(value.get()); }
inline std::string valueText(const TimeField& value) { return std::to_string(value.get()); }

// Stores `text` (a value as valueText writes it) into a variable; false when it cannot hold it.
template <std::size_t N>
bool assignText(FixedString<N>& target, std::string_view text) { target = text; return true; }
inline bool assignText(std::string& target, std::string_view text) { target = std::string(text); return true; }
bool assignText(Decimal& target, std::string_view text);
bool assignText(double& target, std::string_view text);
bool assignInteger(long long& target, std::string_view text);
template <class T>
    requires std::is_integral_v<T>
bool assignText(T& target, std::string_view text) {
    long long value = 0;
    if (!assignInteger(value, text)) return false;
    target = static_cast<T>(value);
    return static_cast<long long>(target) == value;
}
// A value the field cannot hold leaves it as it was, as a field reached by its reference does.
template <int D, int P>
bool assignText(PackedDecimal<D, P>& target, std::string_view text) {
    Decimal value;
    PackedDecimal<D, P> packed;
    if (!assignText(value, text) || !packed.set(value)) return false;
    target = packed;
    return true;
}
template <class T, FieldType F>
bool assignText(UnalignedField<T, F>& target, std::string_view text) {
    T value{};
    if (!assignText(value, text)) return false;
    target = value;
    return true;
}
inline bool assignText(Byte& target, std::string_view text) {
    int value = 0;
    if (!assignText(value, text) || value < 0 || value > 255) return false;
    target = static_cast<unsigned>(value);
    return true;
}
inline bool assignText(DateField& target, std::string_view text) {
    long value = 0;
    if (!assignText(value, text)) return false;
    target = value;
    return true;
}
inline bool assignText(TimeField& target, std::string_view text) {
    long value = 0;
    if (!assignText(value, text)) return false;
    target = value;
    return true;
}

// A value through a picture ("@s15", "@n-14.4b", "@d1"); the value unchanged when the
// picture is empty.
std::string formatValue(std::string_view value, std::string_view picture);
// Typed text back through a picture to a value; empty when the text does not fit the picture.
std::optional<std::string> deformatValue(std::string_view text, std::string_view picture);
// The value a spin box's text holds: the day count under a date picture (0 for no date or
// text that is not one), otherwise the number the text starts with.
long spinValue(std::string_view text, std::string_view picture);
// The text of a spin box moved `steps` steps up (down when negative) from `text`: by days
// under a date picture, from today when it shows no date; otherwise by numbers. Kept from
// `low` to `high` when `high` is above `low`.
std::string spunText(std::string_view text, std::string_view picture, long steps, long low, long high);
// The number of characters a person can type under a picture (0: no limit).
int pictureWidth(std::string_view picture);

}  // namespace krv::ui
