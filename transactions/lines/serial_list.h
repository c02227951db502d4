#pragma once
// The serial list of a line form that takes stock from a place: a drop list of the lots its
// line may choose there (serialChoiceList), the row the user picks, and OK's serial steps on
// that choice. The window declares the list where it goes and names it by its constant;
// the serial number chosen is `chosen`.
//
//   spec.parts.push_back(form::group(std::make_shared<SerialList>(*this, serialNumber, form::Box{84, 190, 120, 12})));
//   SerialList& serials_ = group<SerialList>();                    // a member of the window
//   serials_.refill();                                             // the source area was accepted
//   if (serials_.save(serials_.chosen.clipped(), 'T') != SerialOk::Saved) ...   // OK
#include <functional>
#include <string_view>
#include <vector>

#include "frame/form/declared_form.h"
#include "frame/form/form_group.h"
#include "platform/runtime/core/fixed_string.h"
#include "records/in_tk_det.h"
#include "transactions/lines/serial_lots.h"

namespace krv {

class SerialList : public form::FormGroup {
public:
    // The drop list `dropList` at `box` of `window`; `picked` runs after each row the user picks.
    SerialList(form::DeclaredForm& window, form::ControlName dropList, form::Box box,
               std::function<void()> picked = {});
    // Whose list it is (serialChoiceList): a ticket line's unless set.
    void setRule(SerialRule rule) { rule_ = rule; }

    std::vector<form::Part> parts() override;
    // Fills the list for INTD's item and source; the serial number the line holds is chosen.
    // Lots that cannot be read list none, after the record retrieval warning.
    void refill();
    // The serial steps of OK for the serial number `serialNo` (chosen, or typed for a new
    // one), holding its lot with `letter`; the row saved leaves the list.
    SerialOk save(std::string_view serialNo, char letter);

    FixedString<40> chosen;   // the serial number chosen, blank when none

private:
    void picked();

    form::DeclaredForm& window_;
    form::ControlName dropList_;
    form::Box box_;
    std::function<void()> afterPick_;
    SerialRule rule_ = SerialRule::TicketLine;
    std::vector<SerialChoice> rows_;
};

}  // namespace krv
