#pragma once
// The quantity a pick or component line commits at its source while it is unposted.
//
// Saving a line moves its commitment in the same short write that stores the line: what the
// stored line committed comes off its stored source, and what the line now commits goes on
// at its current source, whose stock row is created when it has none. A retried save therefore
// finds the line as it stored it and changes nothing more, and a line moved to another area
// leaves no commitment behind. The same write refuses a line whose ticket another user has
// posted, a stored line another user has deleted, and a line the stock rules refuse
// (records/line_rules.h): nothing is stored and the message says why.
//
//   INTD.Quantity = 5;
//   if (saveCommittedLine(nullptr) != 0) ...   // the message has been shown
#include <functional>
#include <string>

#include "platform/runtime/core/decimal.h"
#include "records/in_as_hd.h"
#include "records/in_tk_det.h"

namespace krv {

// The line's extended quantity: its quantity, times the assembly's quantity for a component
// line (`assembly` is its header, null for other lines), to four places.
Decimal extendedQuantity(const INTkDetRecord& line, const INAsHdRecord* assembly);

// Sets INTD's extended quantity, then in one short write over INTkDet and INItem moves the
// line's commitment and adds or rewrites the line (a new line: DetailID 0 or the number
// INTkDet reserved for it). On failure nothing is written, the refusal or the runtime's
// error text and the operation (" Saving INItem", " Saving INTkDet") are shown, and the
// runtime code is returned.
//
// `relied` checks, first inside the same short write, what else the save relies on (the
// adjustment's header as its form read it): its refusal stores nothing and is shown with
// " Saving INTicket", so that nothing another user writes can slip between the check and the
// line.
//
// `alongside` writes, in the same short write, what else the line's OK writes (an addition's
// INSerial row), once every check has passed and just before the line, working on INTD (which
// the line is then saved from); `operation` names its failing step. Refused or failed, it is
// rolled back with the line, so that a refused OK has written nothing.
int saveCommittedLine(const INAsHdRecord* assembly, const std::function<int()>& relied = {},
                      const std::function<int(std::string&)>& alongside = {});

// After a save refused because another user changed the stored line (refusedAsChanged()):
// reads the line `detailId` into INTD as it now stands, held for the next save, for the form
// to show (WindowManager::showStoredAfterRefusal). False after a failed read was shown (the
// runtime's error text and " Getting INTkDet").
bool rereadRefusedLine(std::uint32_t detailId);

// Takes what `line` commits off its source's committed quantity, inside a caller's short
// write over INItem (records/short_write.h); the runtime code.
int reverseCommitment(const INTkDetRecord& line);

}  // namespace krv
