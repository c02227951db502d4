#pragma once
// The job offset of a ticket line as a user types it: a cost code completed with its cost
// type, and the jobs a typed text names when it is no job id. Rules without a window of their
// own; the line forms call them when their job and cost-code entries are accepted.
//
//   if (!completeTypedCostCode(INTD.CostCode, CostType::Labor)) return false;   // "123" -> "123L"
//   ReadStatus read;
//   std::vector<std::string> jobs = jobsNamedLike("main", read);   // {"J1 - Main Street", ...}
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/data/read_status.h"
#include "records/vocabularies.h"

namespace krv {

// A cost code of `numberLength` characters gets the cost type `plainType` (labour on an
// adjustment, material on a pick line); one character longer, its last character is read as
// a cost type key: 1 labour, 2 material, 3 subcontract, . equipment, 6 general, 9 burden.
// Any other code comes back as given (clipped).
std::string completeCostCode(std::string_view code, std::size_t numberLength, CostType plainType);

// Completes the cost code typed in `code` as completeCostCode does, with the length of the
// company's cost-code numbers (cost_code_length.h). False when that length cannot be read: the
// failure is told (failed_read_warning.h) and the code stays as typed.
bool completeTypedCostCode(FixedString<14>& code, CostType plainType);

// The open jobs whose names begin with `text` whatever its case, as "id - name" rows in name
// order; none when `text` is blank or is itself a job id. Reads JCHeader (opened when closed);
// none either when a read fails, which is kept in `read`.
std::vector<std::string> jobsNamedLike(std::string_view text, ReadStatus& read);

}  // namespace krv
