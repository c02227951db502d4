// The report output's own flags. Each thread runs one user's reports, so each has its own:
// a PDF asked for by one user never makes another user's report write or mail one.
#pragma once

#include <cstdint>

namespace krv {

// 1 once the previewer's "Generate PDF File" (or the mail button) asked for a PDF; stays 1
// until the next report's first tick clears it.
extern thread_local std::uint8_t GeneratePdfFlag;
// 1: open the PDF once it is written.
extern thread_local std::uint8_t ViewPdfFlag;

}  // namespace krv
