#pragma once
// The fiscal-period limits of the format forms: a "..." button beside a period's spin box
// that opens the general ledger's period picker on the period in it, and the span of the
// periods on file that both spin boxes of a range take.
//
//     fiscalPeriodButton("?CALLLOOKUP:5", "?POL:RefFrom", POL.RefFrom).at(82, 132, 12, 12),
//     const auto [low, high] = fiscalPeriodSpan();
//     setSpinRange(form(), control(&POLimitsRecord::RefFrom), low, high);
#include <string>
#include <utility>

#include "frame/form/form.h"
#include "platform/runtime/core/record_fields.h"

namespace krv {

// Calls the period picker directly (not through the window's numbered run) on the period in
// `bound` (its low 16 bits); a period chosen replaces it.
form::ButtonPart fiscalPeriodButton(std::string useName, std::string entryUseName, ULong& bound);

// The lowest and highest fiscal period on file (0 and 0 when none is).
std::pair<long, long> fiscalPeriodSpan();

}  // namespace krv
