#pragma once
// The company's costing method, as its system record states it.
//
//     const std::optional<CostingMethod> method = readCostingMethod();   // Systems open
#include <optional>

#include "records/vocabularies.h"

namespace krv {

// Reads the system record (Systems open) for its costing method: none when there is no record
// or it names no method. A company without its record simply has no method, so a failed read
// leaves no error.
std::optional<CostingMethod> readCostingMethod();

}  // namespace krv
