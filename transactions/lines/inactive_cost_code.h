#pragma once
// A cost code its job has marked inactive cannot be chosen for a line: the line forms refuse
// it when the cost code is accepted, also in OK's pass over the entries.
//
//     bool costCodeAccepted() { return !refuseInactiveCostCode(*this); }
#include "frame/form/declared_form.h"

namespace krv {

// When INTD's cost code is one its job (INTD.JobID) marked inactive: says so ("Cannot Select
// Inactive Cost Code"), blanks the code and puts the focus back on it; true then. Reads
// JCCost (opened when closed) through its buffer.
bool refuseInactiveCostCode(form::DeclaredForm& window);

}  // namespace krv
