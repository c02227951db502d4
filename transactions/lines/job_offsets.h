#pragma once
// The job offset of a ticket line as a user types it: a cost code completed with its cost
// type, and the jobs a typed text names when it is no job id. Rules without a window; the
// adjustment form calls them when its job and cost-code entries are accepted.
//
//   ReadStatus read;
//   std::optional<std::string> code = typedCostCode("123", CostType::Labor, read);   // "123L"
//   std::vector<std::string> jobs = jobsNamedLike("main", read);   // {"J1 - Main Street", ...}
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/data/read_status.h"
#include "records/vocabularies.h"

namespace krv {

// A cost code of `numberLength` characters gets the cost type `plainType` (labour on an
// adjustment, material on a pick line); one character longer, its last character is read as
// a cost type key: 1 labour, 2 material, 3 subcontract, . equipment, 6 general, 9 burden.
// Any other code comes back as given (clipped).
std::string completeCostCode(std::string_view code, std::size_t numberLength, CostType plainType);

// A typed cost code completed with the length of the company's cost-code numbers
// (cost_code_length.h); none when that length cannot be read, the failure kept in `read`.
std::optional<std::string> typedCostCode(std::string_view code, CostType plainType, ReadStatus& read);

// The open jobs whose names begin with `text` whatever its case, as "id - name" rows in name
// order; none when `text` is blank or is itself a job id. Reads JCHeader (opened when closed);
// none either when a read fails, which is kept in `read`.
std::vector<std::string> jobsNamedLike(std::string_view text, ReadStatus& read);

}  // namespace krv
