/*
 * Answers by exact, case-sensitive match whether a window procedure is one listed as having no
 * resizer.
 */
#include "frame/fixed_layout_procedures.h"

#include <algorithm>

namespace krv {
namespace {

constexpr std::string_view fixedLayouts[] = {
    "DuplicateItem",       "EditInventoryCount", "EditUnitCost",  "GetPartsMessage",      "GetUserReportTitle",
    "TestAdiQueueHandler", "UpdateINAsmbly",     "UpdateINBatch", "UpdateINSerialLimits", "ViewSerialHistory",
};

}  // namespace

bool keepsItsLayout(std::string_view procedure) {
    // "updateinbatch" is not found: case counts.
    return std::ranges::find(fixedLayouts, procedure) != std::ranges::end(fixedLayouts);
}

}  // namespace krv
