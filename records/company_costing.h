#pragma once
// The company's costing method, as its system record states it.
//
//     ReadStatus read;
//     const std::optional<CostingMethod> method = readCostingMethod(read);   // Systems open
//     if (read.failed()) ...                                                 // no answer at all
#include <optional>

#include "platform/runtime/data/read_status.h"
#include "records/vocabularies.h"

namespace krv {

// Reads the system record (Systems open) for its costing method: none when there is no record
// or it names no method. A read that fails is no answer: it is kept in `read`, and the method
// returned then is none only for want of one.
std::optional<CostingMethod> readCostingMethod(ReadStatus& read);

}  // namespace krv
