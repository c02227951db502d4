#pragma once
// The ticket group of the pick-ticket batch browse: the unposted tickets of the highlighted
// batch and what is done to them. The browse owns the batches, the group's title and what the
// user may do in the group; the group declares its controls (its ticket list is "?LIST"), and
// the browse disables them all for another user's batch of security 1 and also hides the
// ticket list for security 2.
//
//   std::unique_ptr<BatchTicketGroup> tickets = makeBatchTicketGroup(host);
//   spec.parts += tickets->parts({8, 150, 420, 120});
//   tickets->showBatch();   // after another batch was highlighted (INB holds it)
//   tickets->dropOn(batchUnderMouse, event.modifiers);   // tickets dragged onto the batch list
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "frame/form/declared_form.h"
#include "platform/runtime/ui/event.h"

namespace krv {

// What the batch browse offers its ticket group.
struct TicketGroupHost {
    std::function<void(std::uint16_t)> releaseAtNextEvent;  // clears the batch's in-use mark at the next event
    std::function<void()> reloadBatchesAtNextEvent;         // the batch list follows a ticket count
    std::function<void()> untagAll;                         // the browse's Untag All
    std::function<bool(std::uint16_t)> tagged;              // whether the browse has the batch tagged
};

class BatchTicketGroup {
public:
    virtual ~BatchTicketGroup() = default;
    // The group's controls, placed inside `area` (dialog units) below the group's title.
    virtual std::vector<form::Part> parts(const form::Box& area) = 0;
    // The browse's window is open (its files too); false when a read failed (told), and the
    // window then goes.
    virtual bool opened(form::DeclaredForm& window) = 0;
    // The batch in INB is now highlighted (BatchID 0: none).
    virtual void showBatch() = 0;
    // An event of the browse's window; true when it was the group's: the Insert key (alerted on
    // the window), a double click on a ticket (Change), the ticket list's popup (the ticket
    // buttons, the send-to button, and the moves and copies it records as pending).
    virtual bool takeEvent(const ui::Event& event) = 0;
    // Tickets of the list dragged onto `target` (0: outside the batch rows): Shift takes every
    // ticket of the list, else the highlighted one; Ctrl copies them, else they move. A drop
    // on the highlighted batch itself does nothing.
    virtual void dropOn(std::uint16_t target, int modifiers) = 0;
    // "Paste" on the batch list: the pending move or copy goes to the highlighted batch, even
    // its own; with none pending, the tickets go as dropped onto `underMouse`, which may be the
    // highlighted batch.
    virtual void paste(std::uint16_t underMouse, int modifiers) = 0;
};

std::unique_ptr<BatchTicketGroup> makeBatchTicketGroup(TicketGroupHost host);

}  // namespace krv
