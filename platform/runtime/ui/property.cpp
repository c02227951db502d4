#include "platform/runtime/ui/property.h"

#include <array>
#include <utility>

#include "platform/runtime/core/fixed_string.h"

namespace krv::ui {

namespace {

constexpr std::array<std::pair<std::string_view, int>, 39> names{{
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
    {"checked", prop::checked},     {"picture", prop::picture},
    {"step", prop::step},           {"cursor", prop::cursor},
    {"icon", prop::icon},           {"from", prop::from},
    {"format", prop::format},
}};

}  // namespace

std::optional<int> propertyNumber(std::string_view name) {
    for (const auto& [n, number] : names) {
        if (compareClippedNoCase(n, name) == 0) return number;
    }
    return std::nullopt;
}

}  // namespace krv::ui
