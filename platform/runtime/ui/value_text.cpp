/*
 * Converts between a field's value and the text shown for it, and reads and steps that text
 * through a picture. The assign functions parse text into a number and report whether all of it
 * was accepted. formatValue and deformatValue pass text through unchanged when there is no
 * picture, and the spin functions build on them, reading a date picture's text back as a day count
 * before stepping it.
 */
#include "platform/runtime/ui/value_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/picture.h"

namespace krv::ui {

// The shortest text that reads back the same, never in exponent form: a picture reads the
// leading number of the text, so "1e+01" would show as 1.
std::string valueText(double value) {
    // Fixed notation gives the shortest digits that read back the same, so 10.0 gives "10" and 0.5
    // gives "0.5"; if to_chars fails the value reads as "0".
    char buffer[400];   // the widest double written out in full
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Empty text counts as 0; when parsing fails the target keeps its old value.
bool assignText(Decimal& target, std::string_view text) {
    auto value = Decimal::parse(text.empty() ? std::string_view("0") : text);
    if (!value) return false;
    target = *value;
    return true;
}

// strtod must take every character, so "12x" and "12 " fail while leading spaces are skipped;
// empty text counts as 0.
bool assignText(double& target, std::string_view text) {
    std::string copy(text.empty() ? "0" : text);
    char* end = nullptr;
    double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    target = value;
    return true;
}

// Any text that is not wholly digits returns false, but from_chars may already have stored the
// leading digits, so "12x" leaves 12 in target.
bool assignInteger(long long& target, std::string_view text) {
    if (text.empty()) { target = 0; return true; }
    auto result = std::from_chars(text.data(), text.data() + text.size(), target);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

std::string formatValue(std::string_view value, std::string_view picture) {
    if (picture.empty()) return std::string(value);
    Picture p(picture);
    // For a number picture the overflow marker is shown as the picture's own overflow form rather
    // than formatted as text.
    if (value == overflowedText && p.kind() == Picture::Kind::Number) return p.format(Decimal::overflowed());
    std::string text = p.format(value);
    return p.kind() == Picture::Kind::String ? clip(text) : text;
}

std::optional<std::string> deformatValue(std::string_view text, std::string_view picture) {
    if (picture.empty()) return std::string(text);
    return Picture(picture).deformat(text);
}

// Date pictures are deformatted to a day count first; a date that will not deformat spins from 0.
long spinValue(std::string_view text, std::string_view picture) {
    if (Picture(picture).kind() != Picture::Kind::Date) return static_cast<long>(leadingNumber(text));
    const std::optional<std::string> date = deformatValue(text, picture);
    return date ? static_cast<long>(leadingNumber(*date)) : 0;
}

std::string spunText(std::string_view text, std::string_view picture, long steps, long low, long high) {
    long value = spinValue(text, picture);
    // An empty date starts from today. For example value 10 with steps 1, low 1 and high 10
    // becomes 11 and is clamped back to 10; with high not above low there is no clamp.
    if (value == 0 && Picture(picture).kind() == Picture::Kind::Date) value = clock().today();
    value += steps;
    if (high > low) value = std::clamp(value, low, high);
    return formatValue(std::to_string(value), picture);
}

// Only string pictures have a width here; every other kind, and no picture, gives 0.
int pictureWidth(std::string_view picture) {
    if (picture.empty()) return 0;
    Picture p(picture);
    return p.kind() == Picture::Kind::String ? p.width() : 0;
}

}  // namespace krv::ui
