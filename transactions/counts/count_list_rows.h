#pragma once
// The count rows as the count window's list reads them: one text per column (the list
// stripes them by position). The columns, in order: mark, item, description,
// location, area, category, unit, and the current, counted and adjusted quantities.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/runtime/ui/list_rows.h"
#include "transactions/counts/count_rows.h"

namespace krv {

class CountListRows : public ui::ListRows {
public:
    explicit CountListRows(const std::vector<CountRow>& rows) : rows_(rows) {}

    static constexpr std::size_t columns = 10;

    std::size_t rowCount() const override { return rows_.size(); }
    std::string field(std::size_t row, std::size_t field) const override;

private:
    const std::vector<CountRow>& rows_;
};

}  // namespace krv
