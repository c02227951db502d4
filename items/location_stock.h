#pragma once
// What stock rows (INItem) name a location or one of its areas: a location or area is kept
// while any row names it, whatever its quantities. Reads through the thread's INItem buffer;
// a failed read is kept in `read` (the count is then short, and nothing may rely on it).
#include <string>
#include <string_view>

#include "platform/runtime/data/read_status.h"

namespace krv {

// The stock rows of a location, in all its areas.
int locationStockRows(std::string_view locationId, ReadStatus& read);

struct AreaStock {
    int rows = 0;
    std::string items;   // "BOLT (12.5), NUT (0)", at most 500 characters
};
AreaStock areaStock(std::string_view locationId, std::string_view binId, ReadStatus& read);

}  // namespace krv
