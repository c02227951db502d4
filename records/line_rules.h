#pragma once
// What every save of a ticket line checks inside its short write, whichever form or step
// saves it, as the line forms check it on OK: the item is on file, a pick line takes a
// positive quantity (a component's may take either sign), and the places it names are on file.
// A place may be left blank for now (a pick line's source area, say): posting refuses to move
// stock at a blank place (records/stock_rows.h). Every number posting brings into the files from the line fits its
// field (records/line_capacity.h). A refused line leaves the thread's error at the refusal
// (records/write_refusal.h) with the form's own title ("Item Not Found", ...).
#include "records/in_tk_det.h"

namespace krv {

// 0 when the line may be stored; else the refusal or a failed read's code. INMaster (read
// through INMasterAlias), INLoc, INBin and INItem are opened when closed; their buffers keep what
// they held.
[[nodiscard]] int refuseUnsoundLine(const INTkDetRecord& line);

}  // namespace krv
