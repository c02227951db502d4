#pragma once
// "Set Report Title": the bill of materials shows it before it prints, so that the user may
// change the title printed on its pages. The caller proposes a title in ReportTitle and
// prints whatever it holds afterwards; "&OK" closes the window.
//
//     krv::ReportTitle = "Component Bill of Materials";
//     GetUserReportTitle();
#include "frame/module_hooks.h"
#include "platform/runtime/core/fixed_string.h"

KRVIN_EXPORT void GetUserReportTitle();

namespace krv {

// The title the bill of materials prints, one per session: wide enough for the longest title
// it proposes, a job's ("Bill of Materials for Job (" + id + ") " + its 50-character name).
inline constexpr std::size_t reportTitleWidth = 90;
extern thread_local FixedString<reportTitleWidth> ReportTitle;

}  // namespace krv
