#pragma once
// The numbers a ticket line brings into the files, checked when the line is saved, so that a
// line every field can hold is the only kind posting ever meets: the value of an addition
// (its quantity times its value per unit, which the line and the lot it becomes keep) and the
// quantity on hand that posting leaves at each place the line moves stock from or to, and in
// the item's own total. A number too large for its field is refused
// (records/stored_numbers.h) with the field named. What posting values from the lots it
// consumes is checked when it posts.
//
//   if (int code = refuseOverflowingLine(INTD)) return code;   // inside the line's short write
#include "records/in_tk_det.h"

namespace krv {

// 0 when posting `line` as the files stand leaves every field able to hold its number; else
// the refusal or a failed read's code. INItem and INMasterAlias are opened when closed; their
// buffers keep what they held.
[[nodiscard]] int refuseOverflowingLine(const INTkDetRecord& line);

}  // namespace krv
