#pragma once
// A new item made as a copy of an existing one: the item itself under its new id and
// description, with the source item's components, sales prices and vendor purchase lines.
// Conversions, photograph, notes, stock, receipts and serial numbers stay with the source.
// The copy starts with nothing on hand, on order or deducted: stock comes only from
// movements of its own.
//
// All of it is written in one transaction, begun with a 5-second wait for other writers: a
// copy is written whole or not at all, and of two users copying to the same new id at once
// one gets the item and the other is refused.
//
//     ItemCopy copy = copyItem("BOLT", "BOLT-2", "Copy of Hex bolt");
//     if (copy.outcome == ItemCopy::Outcome::Copied) ...
#include <string>
#include <string_view>

namespace krv {

struct ItemCopy {
    enum class Outcome {
        Copied,
        Exists,   // an item with the new id is on file already
        Busy,     // other writers kept the files for longer than the wait
        Failed,   // a read or write failed; `failure` says which, nothing was written
    };
    Outcome outcome = Outcome::Failed;
    std::string failure;   // the runtime's error text and the operation (" Inserting INPrice")
};

ItemCopy copyItem(std::string_view sourceId, std::string_view newId, std::string_view newDescription);

}  // namespace krv
