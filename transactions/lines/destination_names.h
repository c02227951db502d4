#pragma once
// What a line's destination names (INTD.JobID, EquipmentID, CostCategory and Account), as the
// line forms show it beside the entries: blank when it is not on file, or when it could not be
// read, the failure then added to `read` for the form to warn of.
#include <string>

#include "platform/runtime/data/read_status.h"

namespace krv {

std::string jobNameOf(ReadStatus& read);
std::string equipmentNameOf(ReadStatus& read);
std::string costCategoryNameOf(ReadStatus& read);
std::string accountNameOf(ReadStatus& read);

}  // namespace krv
