#pragma once
// Serial numbers of ticket lines and the purchase lots they hold. A line of a serial-tracked
// item holds the lot of its serial number (QuantityTaken 1, TagStatus its letter, TagDetailID
// its DetailID) from its save until it is posted or removed, so that no other unposted line
// can choose it. Every rule works on the line in INTD and writes inside a short write.
//
//   SerialChoices choices = serialChoiceList();        // when the source area is accepted
//   ... the user picks a row: INTD.SerialID = row.SerialID, text = row.SerialNo
//   switch (serialNumberOnOk(text, choices.rows, 'T')) ...
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/data/read_status.h"
#include "records/in_tk_det.h"

namespace krv {

// One row of a line form's serial list.
struct SerialChoice {
    std::string SerialNo;       // the first 20 characters of the serial number
    std::int32_t PurchaseID = 0;
    std::uint32_t SerialID = 0;
};

struct SerialChoices {
    std::vector<SerialChoice> rows;  // by serial number
    std::string ownSerialNo;         // the whole serial number the line holds, blank when none
    ReadStatus read;                 // the read that failed: no rows then
};

// Whose serial list: a ticket line's leaves out the serial numbers another unposted line chose
// (USEDSERIALID), and any lot the line holds gives INTD its SerialID; an adjustment's offers
// every lot not held by another line, and only the lot of the serial number INTD has now is
// the line's own, so that a row the person picked since stays picked.
enum class SerialRule { TicketLine, Adjustment };

// The lots of INTD's item at its source location and area that the line may choose: serial
// lots not yet used and not held by another line, by `rule`. The lot the line holds itself is
// offered, and its serial number is the one chosen. Lots or serial rows that cannot be read
// offer none, and `read` tells why.
SerialChoices serialChoiceList(SerialRule rule = SerialRule::TicketLine);

enum class SerialHold { Held, HeldByAnotherLine, UsedUp, Failed };

// SerialLotTag: holds the lot of INTD's serial number with `letter` ('T' for adjustment and
// pick lines, 'A' for component lines) and releases a lot the line held with that letter for
// another serial number. A used lot is never held, nor one held by another line: a serial
// number whose lots are all used (the piece has left stock) or held by another line changes
// nothing, and the answer says so. A failed write shows the runtime's error text and
// " Saving INPurch", and nothing changes.
SerialHold serialLotTag(char letter);

// SerialLotRelease: frees the lots of `itemId` that the line `detailId` holds with `letter`
// for its serial number `serialId`, inside a caller's short write over INPurch; the runtime
// code.
int releaseSerialLot(std::string_view itemId, std::uint32_t detailId, std::int32_t serialId, char letter);

enum class SerialOk { Saved, BlankSerialNo, HeldByAnotherLine, UsedUp, Failed };

// The serial steps of a line form's OK: refuses a blank serial number; keeps or renames the
// INSerial row of INTD's SerialID, or numbers a new one for `text` (INTD.SerialID gets it);
// a list row's 20-character cut never shortens a longer stored number. Then holds the lot
// with `letter`, takes the chosen row out of `list` and notes the serial in USEDSERIALID.
// A lot another line holds meanwhile is refused with "Serial Number In Use", a serial number
// whose lots are all used with "Serial Number Used", a new or
// changed number the item already has in stock or on another unposted line with "Duplicate
// Serial Number"; failures show the runtime's error text and the operation (a new row that
// could not be numbered or written: "Error AutoIncrementing INSerial", "Error Inserting
// INSerial"). Either way nothing is written.
SerialOk serialNumberOnOk(std::string_view text, std::vector<SerialChoice>& list, char letter);

// The INSerial row of an addition's serial number `text` (INTD.SerialID), written inside the
// caller's short write over INSerial, INPurch and INTkDet, beside the line it belongs to: kept
// or renamed when on file (" Saving INSerial"); made again under the same id when it went
// missing (" Inserting INSerial"); for a line without one, a new row under the next id
// (" Adding INSerial") that INTD.SerialID takes. A number the item has in stock or on another
// unposted line is refused as above. The runtime code; `operation` names the failing step.
[[nodiscard]] int saveAdditionSerial(std::string_view text, std::string& operation);

// An addition whose item keeps no serial numbers gives up the row of INTD.SerialID inside the
// caller's short write over INSerial: deleted when found (" Deleting INSerial" on failure),
// and INTD.SerialID becomes 0. The runtime code.
[[nodiscard]] int dropAdditionSerial(std::string& operation);

// A line whose save failed after its serial steps held a lot gives back what those steps
// took, so that a form cancelled after the failure leaves no hold behind: the lots of its
// item that it holds with its letter for another serial number than the stored line's are
// freed (all of them when the line is not stored), the stored line's own lot is held again,
// and the serial the steps noted in USEDSERIALID goes. One short write over INPurch; a
// failure shows the runtime's error text and " Saving INPurch", and the line's holds are
// given back later by retryUnreleasedHolds.
void restoreStoredHolds(const INTkDetRecord& line);

// Gives back the holds a failed save on this thread could not give back then, at the next
// save of a line, at posting and when a line form closes: a line not stored frees every lot
// it held. `savingDetailId` is the line being saved now, whose serial steps have just set its
// holds; it is left as they are. A retry that fails again is kept for the next moment (its
// failure was shown once); the thread's error stays as it was.
void retryUnreleasedHolds(std::uint32_t savingDetailId = 0);

}  // namespace krv
