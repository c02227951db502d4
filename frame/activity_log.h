#pragma once
// The user activity log: while it is switched on (LOGUSERACTIVITY 2), each insert, change
// and delete of items, adjustments and tickets adds one UserLog row. A row that cannot be
// written is reported, and what it logs stands.
#include <string_view>

namespace krv {

// `area` such as "IN Adjustments"; `text` says what was done.
void logUserActivity(std::string_view area, std::string_view text);

}  // namespace krv
