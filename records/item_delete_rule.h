#pragma once
// Whether an item may be deleted: not while stock rows (INItem) hold or commit a quantity of
// it, and not while a purchase order line still waits to receive it; its stock rows without
// quantities go with it (relations.h). The item's relation manager makes this check inside
// the delete's own transaction; a window may ask it first, to say so before its question.
// Reads through the thread's INItem, PODetail and POMaster buffers.
//
//     ReadStatus read;
//     if (std::string why = itemDeleteRefusal(INM.ItemID.view(), read); !why.empty()) ui::message(why, ...);
#include <string>
#include <string_view>

#include "platform/runtime/data/read_status.h"

namespace krv {

// Why item `itemId` cannot be deleted ("BOLT cannot be deleted while it is in stock: 50 on hand at MAIN, area A1.
// ..."); blank when it may be, or when a read failed (kept in `read`: the item may not be deleted then either).
std::string itemDeleteRefusal(std::string_view itemId, ReadStatus& read);

// The title of the message that shows the refusal.
inline constexpr const char* itemDeleteRefusalTitle = "Unable to Delete Item";

}  // namespace krv
