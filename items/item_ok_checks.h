#pragma once
// What OK asks of the item in the INMaster buffer before it may be written, in the order
// asked: an id, a description, a unit; a category just changed (which sends the user to
// the inventory account once, saying so); an inventory account unless the item is exempt;
// and a cost code, when one is given, that is on file with a cost type after its number.
// The first check that fails names the control to go to and says why.
#include <string>
#include <string_view>

#include "records/in_master.h"

namespace krv {

struct ItemCheckFailure {
    std::string control;   // "?INM:ItemID"
    std::string message;
    std::string title;
    bool categoryPending = false;   // the failure is the category's: the next OK goes on
};

// The first failing check, or none (a blank control) when the item may be saved.
// `categoryPending`: the category was accepted since the last OK; `saveButton`: the name of
// the button that saves ("OK", or "Finish" in the entry wizard).
ItemCheckFailure firstFailedItemCheck(const INMasterRecord& item, bool categoryPending,
                                      std::string_view saveButton = "OK");

// A cost code as it is kept on an item: the cost code number of `numberLength` characters,
// on file in JCCode, then one of the cost type letters L, M, S, E, G, B. A type position
// past the end of the code counts as blank.
bool costCodeValid(std::string_view code, std::size_t numberLength);

}  // namespace krv
