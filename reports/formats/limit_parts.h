#pragma once
// Limit fields that the reports' format forms share: an item id entry checked against the
// items (with its lookup button and F2), and a category combo over the item categories that
// also takes a typed category.
//
//     itemEntry(&POLimitsRecord::POFrom, "From", "?CALLLOOKUP").at(40, 54, 80, 12),
//     categoryCombo(&POLimitsRecord::CatTo, "To").at(152, 88, 90, 12),
#include <string>

#include "frame/form/form.h"

namespace krv {

// An item id entry: one that no item has opens the item picker on it.
form::FieldPart itemEntry(FixedString<20> POLimitsRecord::*member, std::string prompt, std::string button);

form::DropListPart categoryCombo(FixedString<50> POLimitsRecord::*member, std::string prompt);

}  // namespace krv
