#pragma once
// What both adjustment lists (outside batches and in batches) do to add, change and delete
// an adjustment: a header in INTicket with one line in INTkDet, edited through the adjustment
// form. Errors show the runtime's error text and the operation; nothing is half-written:
// a header whose form was given up is deleted again, and a header goes only after its line.
//
//   insertAdjustments(adjustmentBatchID, [&] { list.ResetFromBuffer(); });
#include <cstdint>
#include <functional>
#include <string>

#include "frame/form/form_declaration.h"
#include "platform/classlib/levels.h"

namespace krv {

// The list of unposted adjustments both windows show: each header with its line (description,
// date, type, item, quantity), by ticket number within the batch, with sort headers; the
// window adds the batch range and the update steps. Posted adjustments are history: they
// leave the list rather than be changed or deleted.
form::ListPart adjustmentList(std::string useName);

// Adds adjustments to `batch` one after another: a new header, then the form; after each
// completed form the header takes the form's date and description and `added` runs, and the
// next form opens until the user gives one up, whose header is deleted.
void insertAdjustments(std::uint16_t batch, const std::function<void()>& added);

// Opens the form on the adjustment `ticketId` (header and its line read again); Completed when
// the form saved and the header took its date and description. A header or line that cannot
// be read is told and nothing opens.
Response changeAdjustment(std::uint32_t ticketId);

// Asks "Confirm Delete"; Yes removes the adjustment `ticketId` whole (its line with its serial
// lot's hold, and its header, in one write) and logs it. Completed when it went.
Response deleteAdjustment(std::uint32_t ticketId);

}  // namespace krv
