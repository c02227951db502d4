/*
 * Defines each thread's own PDF output flags, both starting at 0.
 */
#include "frame/reportout/report_output_flags.h"

namespace krv {

thread_local std::uint8_t GeneratePdfFlag = 0;
thread_local std::uint8_t ViewPdfFlag = 0;

}  // namespace krv
