#pragma once
// What OK asks of the item in the INMaster buffer before it may be written, in the order
// asked: an id, a description, a unit; a category just changed (which sends the user to
// the inventory account once); an inventory account unless the item is exempt; and a cost
// code, when one is given, that is on file with a cost type after its number. The first
// check that fails names the control to go to and, but for the category and the account,
// says why. A cost code that could not be read, or the length of the company's cost-code
// numbers when JCCode cannot be read, fails its check without a word of its own: the failed
// read is kept for the caller to tell.
#include <string>
#include <string_view>

#include "platform/runtime/data/read_status.h"
#include "records/in_master.h"

namespace krv {

struct ItemCheckFailure {
    std::string control;   // "?INM:ItemID"
    std::string message;   // blank: the focus alone tells
    std::string title;
    bool categoryPending = false;   // the failure is the category's: the next OK goes on
    bool stepsWizardBack = false;   // a required field: the wizard steps back to it
};

// The first failing check, or none (a blank control) when the item may be saved.
// `categoryPending`: the category was accepted since the last OK.
ItemCheckFailure firstFailedItemCheck(const INMasterRecord& item, bool categoryPending, ReadStatus& read);

// A cost code as it is kept on an item: the cost code number of `numberLength` characters,
// on file in JCCode, then one of the cost type letters L, M, S, E, G, B. A type position
// past the end of the code counts as blank. False when JCCode could not be read (kept in `read`).
bool costCodeValid(std::string_view code, std::size_t numberLength, ReadStatus& read);

}  // namespace krv
