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

// The title the bill of materials prints, one per session, of 60 characters: a longer title
// it proposes (a job's with a long name) is cut to them.
inline constexpr std::size_t reportTitleWidth = 60;
extern thread_local FixedString<reportTitleWidth> ReportTitle;

}  // namespace krv
