#pragma once
// The serial list of a line form that takes stock from a place: the lots its line may choose
// there (serialChoiceList) as the texts of a drop list, the row the user picks, and OK's
// serial steps on that choice. The list's variable is `chosen`.
//
//   dropList("?SerialPicker", serials_.chosen, "@s20")    // in the declaration
//   serials_.refill();                                     // the source area was accepted
//   serials_.picked();                                     // the drop list was accepted
//   if (serials_.save(serials_.chosen.clipped(), 'T') != SerialOk::Saved) ...   // OK
#include <string>
#include <string_view>
#include <vector>

#include "frame/form/declared_form.h"
#include "platform/runtime/core/fixed_string.h"
#include "records/in_tk_det.h"
#include "transactions/lines/serial_lots.h"

namespace krv {

class SerialList {
public:
    SerialList(form::DeclaredForm& window, std::string dropList);

    // Fills the list for INTD's item and source; the serial number the line holds is chosen.
    void refill();
    // The user picked a row of the drop list: INTD.SerialID and `chosen` follow it; false
    // when no row is picked.
    bool picked();
    // The serial steps of OK for the serial number `serialNo` (chosen, or typed for a new
    // one), holding its lot with `letter`; the row saved leaves the list.
    SerialOk save(std::string_view serialNo, char letter);

    FixedString<40> chosen;   // the serial number chosen, blank when none

private:
    form::DeclaredForm& window_;
    std::string dropList_;
    std::vector<SerialChoice> rows_;
};

// Frees, in one short write over INPurch, the lot that the stored line `line` holds with
// `letter` for its serial number (a line given another item, or no longer taking a serial
// lot, gives it up before its new serial is held). False after the failure was shown.
bool releaseHeldLot(const INTkDetRecord& line, char letter);

}  // namespace krv
