#pragma once
// The prompts of the item's fifteen user-defined fields: the UserDef row of "INMaster",
// shared by every user of the company. The item form reads it when it opens (adding the row
// when there is none) and, when the user edited prompts, writes back the prompts edited:
// the others stay as they are on file, so that another user's edits made meanwhile are kept.
#include <array>
#include <string>

#include "items/item_save_writes.h"

namespace krv {

class ItemUserPrompts {
public:
    // Reads the row into the UserDef buffer, or adds it; failures are reported and the
    // buffer keeps a blank row.
    void read();
    // Writes the prompts that differ from those read; nothing when none does.
    void writeEdited(SaveReports& reports);

private:
    std::array<std::string, 15> read_;
};

}  // namespace krv
