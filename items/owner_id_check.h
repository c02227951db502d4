#pragma once
// Rows that hang on a record by its id (a location's areas and notes; an item's prices,
// conversions, vendor lines, members and notes) cannot be added before the record has one:
// false, and the user is told, while the id in the buffer is blank. Once the form has added
// such rows for a new record, its id is fixed: saved under another id, the record would leave
// them without an owner.
//
//   if (request == Request::Insert) fixIdOnceRowsHang(form(), control(&INLocRecord::LocationID), newRecordHasRows());
#include "platform/runtime/ui/window.h"

namespace krv {

// The location in the INLoc buffer.
bool locationIdGiven();
// The item in the INMaster buffer.
bool itemIdGiven();

// Disables the id entry `idControl` of `window` once `rowsHang`.
void fixIdOnceRowsHang(ui::Window& window, int idControl, bool rowsHang);

}  // namespace krv
