#pragma once
// The serial list of a line form: the serial numbers the line may choose for its item at its
// source (serialChoiceList), shown in one of the window's drop lists, the row the user
// picked, and the serial steps of OK on the number chosen.
//
//   SerialPicker serials_;
//   serials_.refill(*this, "?SerialPicker");          // the source area was accepted
//   serials_.choose(*this, "?SerialPicker");          // the user picked a row
//   if (serials_.save('T') != SerialOk::Saved) ...    // OK
#include <string_view>
#include <vector>

#include "frame/form/declared_form.h"
#include "platform/runtime/core/fixed_string.h"
#include "records/in_tk_det.h"
#include "transactions/serial_lots.h"

namespace krv {

class SerialPicker {
public:
    // Fills the drop list `useName` of `window` with the choices for INTD's item and source;
    // the serial number the line holds itself becomes the one chosen.
    void refill(form::DeclaredForm& window, std::string_view useName);
    // The row highlighted in the drop list becomes the line's serial number (INTD.SerialID);
    // false when no row is highlighted.
    bool choose(form::DeclaredForm& window, std::string_view useName);
    // The serial steps of OK on the number chosen, holding its lot with `letter`.
    SerialOk save(char letter) { return serialNumberOnOk(chosen.clipped(), rows_, letter); }

    FixedString<40> chosen;   // the whole serial number the line holds, or the row picked

private:
    std::vector<SerialChoice> rows_;
};

// Frees the hold that the line as it was stored (`stored`) has with `letter` on its serial
// number's lot, in one short write; its SerialID is then 0. A failure shows the runtime's
// error text and " Saving INPurch" and answers false.
bool releaseStoredHold(INTkDetRecord& stored, char letter);

}  // namespace krv
