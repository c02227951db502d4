/*
 * Splits a drop box's item text into one-field rows and reads fields by 1-based row and 0-based
 * field.
 */
#include "platform/runtime/ui/list_rows.h"

namespace krv::ui {

TextRows TextRows::fromItems(const std::string& items) {
    TextRows rows;
    std::size_t start = 0;
    // Empty text gives no rows, yet "a||b" gives three rows with an empty middle one.
    if (items.empty()) return rows;
    for (;;) {
        std::size_t bar = items.find('|', start);
        rows.add({items.substr(start, bar == std::string::npos ? std::string::npos : bar - start)});
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return rows;
}

std::string TextRows::field(std::size_t row, std::size_t field) const {
    if (row < 1 || row > rows_.size()) return {};
    const auto& r = rows_[row - 1];
    return field < r.size() ? r[field] : std::string();
}

}  // namespace krv::ui
