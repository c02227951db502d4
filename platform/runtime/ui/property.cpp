/*
 * Maps property names to their numbers and reads or writes the five font properties of a Font as
 * text. propertyNumber searches the name table; fontProperty and setFontProperty switch on the
 * font property numbers and answer empty or false for any other number, so a caller can try them
 * first and fall back to its own handling.
 */
#include "platform/runtime/ui/property.h"

#include <array>
#include <utility>

#include "platform/runtime/core/fixed_string.h"

namespace krv::ui {

namespace {

// Each property name paired with its number; a number can be reached only by the name written
// here, so "default" gives prop::isDefault.
constexpr std::array<std::pair<std::string_view, int>, 45> names{{
    {"text", prop::text},           {"x", prop::x},
    {"y", prop::y},                 {"width", prop::width},
    {"height", prop::height},       {"hide", prop::hide},
    {"disable", prop::disable},     {"touched", prop::touched},
    {"required", prop::required},   {"upper", prop::upper},
    {"capitalise", prop::capitalise}, {"selStart", prop::selStart},
    {"selEnd", prop::selEnd},       {"tip", prop::tip},
    {"readOnly", prop::readOnly},   {"default", prop::isDefault},
    {"timer", prop::timer},         {"selected", prop::selected},
    {"items", prop::items},         {"mouseDownRow", prop::mouseDownRow},
    {"mouseDownColumn", prop::mouseDownColumn}, {"mouseUpRow", prop::mouseUpRow},
    {"mouseUpColumn", prop::mouseUpColumn}, {"header", prop::header},
    {"columnWidth", prop::columnWidth}, {"groupHeader", prop::groupHeader},
    {"progress", prop::progress},   {"rangeLow", prop::rangeLow},
    {"rangeHigh", prop::rangeHigh}, {"helpTopic", prop::helpTopic},
    {"dragId", prop::dragId},       {"dropId", prop::dropId},
    {"dropCursor", prop::dropCursor},
    {"checked", prop::checked},     {"picture", prop::picture},
    {"step", prop::step},           {"cursor", prop::cursor},
    {"icon", prop::icon},           {"from", prop::from},
    {"format", prop::format},       {"fontName", prop::fontName},
    {"fontSize", prop::fontSize},   {"fontColor", prop::fontColor},
    {"fontCharset", prop::fontCharset}, {"fontStyle", prop::fontStyle},
}};

}  // namespace

// Walks the table in order and returns the first name that compareClippedNoCase finds equal; a
// name matching none gives nullopt.
std::optional<int> propertyNumber(std::string_view name) {
    for (const auto& [n, number] : names) {
        if (compareClippedNoCase(n, name) == 0) return number;
    }
    return std::nullopt;
}

// The name comes back as stored and the numeric parts as decimal text, so the default colour -1
// reads as "-1".
std::optional<std::string> fontProperty(const Font& font, int number) {
    switch (number) {
    case prop::fontName: return font.name;
    case prop::fontSize: return std::to_string(font.size);
    case prop::fontColor: return std::to_string(font.color);
    case prop::fontCharset: return std::to_string(font.charset);
    case prop::fontStyle: return std::to_string(font.style);
    default: return std::nullopt;
    }
}

bool setFontProperty(Font& font, int number, std::string_view value) {
    // Read once before the switch and used only by the numeric cases; the name case stores the
    // clipped text instead. A non-font number returns false and leaves the font unchanged.
    long n = static_cast<long>(leadingNumber(value));
    switch (number) {
    case prop::fontName: font.name = clip(value); return true;
    case prop::fontSize: font.size = n; return true;
    case prop::fontColor: font.color = n; return true;
    case prop::fontCharset: font.charset = n; return true;
    case prop::fontStyle: font.style = n; return true;
    default: return false;
    }
}

}  // namespace krv::ui
