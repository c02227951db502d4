#pragma once
// A cost code its job has marked inactive cannot be chosen for a line: the line forms refuse
// it when the cost code is accepted, also in OK's pass over the entries.
//
//     ReadStatus read;
//     if (refuseInactiveCostCode(*this, read)) {
//         warnOfFailedRead(read);
//         return false;
//     }
#include "frame/form/declared_form.h"
#include "platform/runtime/data/read_status.h"

namespace krv {

// When INTD's cost code is one its job (INTD.JobID) marked inactive: says so ("Cannot Select
// Inactive Cost Code"), blanks the code and puts the focus back on it; true then. Reads
// JCCost (opened when closed) through its buffer; a cost code that could not be read is
// refused as it stands, the failure added to `read` for the caller to tell.
bool refuseInactiveCostCode(form::DeclaredForm& window, ReadStatus& read);

}  // namespace krv
