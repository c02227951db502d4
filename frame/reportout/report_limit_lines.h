#pragma once
// A report's own parameter lines, and how the reads of what they name went (a fiscal period's
// name, a customer's, a user-defined field's prompt). A name that is not on file shows as
// the report says (blank, mostly); a read that failed stops the run with the record
// retrieval warning, as a failed read of the report's body does, and nothing is output.
//
//     ReportLimitLines limits;
//     limits.lines.push_back(fiscalPeriodLine(from, to, limits.read));
//     return limits;
#include <string>
#include <vector>

#include "platform/runtime/data/read_status.h"

namespace krv {

struct [[nodiscard]] ReportLimitLines {
    std::vector<std::string> lines = {};
    ReadStatus read = {};
};

}  // namespace krv
