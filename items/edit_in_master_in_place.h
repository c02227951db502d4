#pragma once
// "Inventory Price File Edit in Place": every item in id order, its id, description, UPC,
// category, accounts, unit, reorder point and standard cost edited in the list itself. A
// new row starts as a new item does on the item form; an item keeps its id once written;
// the inventory account is chosen from the general ledger's accounts. A user without item
// rights may look but not change. Run with request 4 (select) or 6 (view) it offers no
// changes. Its numbered procedure 1 opens the item form (UpdateINMaster) for the item in the
// INMaster buffer; none of its own buttons go through it.
#include <memory>

#include "frame/module_hooks.h"
#include "platform/classlib/window_manager.h"

KRVIN_EXPORT void EditINMasterInPlace();

namespace krv {

// The window of EditINMasterInPlace, for a caller that runs its numbered procedures
// (`Run(1, Request::Change)`) or runs it (`Run()`).
std::unique_ptr<WindowManager> makeEditINMasterInPlace();

}  // namespace krv
