#pragma once
// "Search the Item File": finds an item by any part of its id or description and hands the
// chosen id back in SearchResultItemID, which the caller blanks before the call; blank after
// it means nothing was chosen. The dialog reads the item file once when it opens and each Go
// filters what it read.
//
//     SearchResultItemID.clear();
//     SearchINMaster();
//     if (!SearchResultItemID.blank()) { INM.ItemID = SearchResultItemID; ... }
#include <string_view>

#include "frame/module_hooks.h"
#include "platform/runtime/core/fixed_string.h"

KRVIN_EXPORT void SearchINMaster();

// The id chosen in the last search, set by the browse just before the call and read just
// after it. One per session thread, so that users searching at once never see each other's.
extern thread_local krv::FixedString<15> SearchResultItemID;

namespace krv {

// Whether an item is found by `searchText`: a blank text finds every item; otherwise the
// text without its trailing blanks (leading blanks count), in any case, occurs in the id or
// in the description.
bool itemMatchesSearch(std::string_view searchText, std::string_view itemId, std::string_view description);

}  // namespace krv
