#pragma once
// Rows a window keeps itself (results, lines it built), shown by a list whose every column
// carries four colours: each row's values, striped by their position in the list.
//
//     StripedRows results;
//     results.add({"BOLT", "Hex bolt"});
//     window.list(listControl).bind(&results);   // format "60L(2)|*~Item ID~@s15@..."
#include <cstddef>
#include <string>
#include <vector>

#include "platform/runtime/ui/list_rows.h"

namespace krv {

class StripedRows : public ui::ListRows {
public:
    void add(std::vector<std::string> values) { rows_.push_back(std::move(values)); }
    void clear() { rows_.clear(); }
    // The value of `column` (0-based) in `row` (1-based); empty when out of range.
    const std::string& value(std::size_t row, std::size_t column) const;

    std::size_t rowCount() const override { return rows_.size(); }
    std::string field(std::size_t row, std::size_t field) const override;

private:
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace krv
