#pragma once
// The one way a ticket line leaves: every removal (an adjustment deleted, a pick ticket or an
// assembly deleted with its lines, a line or component deleted from its form's list) goes
// through removeTicketLine, so that none leaves a hold, a commitment or a used serial behind.
#include <cstdint>

#include "records/in_tk_det.h"

namespace krv {

// Removes the line `detailId` in one short write over INTkDet, INPurch and INItem: releases
// the hold on its serial number's lot with its own letter ('A' for a component line, 'T' for
// the others), takes its commitment off its source (CommitmentReversal), deletes it and sets
// its ticket's status from the lines left (ticket_status.h); then drops its serial from
// USEDSERIALID. A line already gone is nothing to do (0); a line of a ticket another user
// has posted is refused (records/posted_tickets.h), and so is a line stored otherwise than
// `asRead` (the line as the user's list read it, when given): another station changed or
// tagged it since, 89 "Record Changed By Another Station". On failure nothing changes, the
// runtime's error text and the operation (" Saving INPurch", " Saving INItem", " Deleting
// INTkDet") are shown and the runtime code is returned.
int removeTicketLine(std::uint32_t detailId, const INTkDetRecord* asRead = nullptr);

// A line form asked to delete (request 3) removes the line in INTD.DetailID at once, without
// a window: answers Completed, or Cancelled when the removal failed. True when it was asked
// to delete, so the form opens no window.
bool removedOnDeleteRequest();

}  // namespace krv
