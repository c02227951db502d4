#pragma once
// The rows of a declared list: one text per column, read from the columns' sources when the
// browse adds a row. The list sees each column as its value, four colours and, for a column
// with them, the cell's icon number, its style number and its tip; the colours
// stripe the rows by their position in the list over the row's own colours (default, unless
// the list gives a row colours of its own).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frame/form/form_declaration.h"
#include "platform/classlib/browse_class_queue.h"
#include "platform/runtime/ui/list_rows.h"

namespace krv::form {

class DeclaredRows : public BrowseRows, public ui::ListRows {
public:
    // Column n reads the record in `buffers[n]` (its field's file) or its variable; `colours`
    // (may be empty) gives each row's own colours.
    DeclaredRows(const std::vector<Column>& columns, std::vector<std::uint8_t*> buffers,
                 std::function<RowColours()> colours)
        : columns_(columns), buffers_(std::move(buffers)), colours_(std::move(colours)) {
        std::size_t next = 0;
        for (const Column& column : columns_) {
            firstFields_.push_back(next);
            // the value, four colours, icon, style, tip
            next += 5 + (column.icon ? 1 : 0) + (column.styled ? 1 : 0) + (column.tip ? 1 : 0);
        }
    }

    std::size_t records() const override { return rows_.size(); }
    void free() override { rows_.clear(); }
    void assignFields() override;
    void add() override { rows_.push_back(pending_); }
    void add(std::size_t position) override {
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(std::min(position - 1, rows_.size())), pending_);
    }
    const ui::ListRows& listRows() const override { return *this; }

    std::size_t rowCount() const override { return rows_.size(); }
    std::string field(std::size_t row, std::size_t field) const override;

private:
    struct Row {
        std::vector<std::string> values;
        std::vector<std::string> tips;   // of each column; blank where it has none
        std::vector<int> icons;          // of each column; 0 where it has none
        RowColours colours;
    };

    const std::vector<Column>& columns_;
    std::vector<std::uint8_t*> buffers_;
    std::function<RowColours()> colours_;
    std::vector<std::size_t> firstFields_;   // each column's first field in the list's row
    Row pending_;
    std::vector<Row> rows_;
};

}  // namespace krv::form
