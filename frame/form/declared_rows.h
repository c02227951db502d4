#pragma once
// The rows of a declared list: one text per column, read from the columns' sources when the
// browse adds a row. The list sees each column as its value and four colours; the colours
// stripe the rows by their position in the list, so rows keep no colours of their own.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/form/form_declaration.h"
#include "platform/classlib/browse_class_queue.h"
#include "platform/runtime/ui/list_rows.h"

namespace krv::form {

class DeclaredRows : public BrowseRows, public ui::ListRows {
public:
    // `columns` read the record in `buffer` (the list file's) or their variables.
    DeclaredRows(const std::vector<Column>& columns, std::uint8_t* buffer) : columns_(columns), buffer_(buffer) {}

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

    // Fields each column takes in the list: its value and four colours.
    static constexpr std::size_t fieldsPerColumn = 5;

private:
    const std::vector<Column>& columns_;
    std::uint8_t* buffer_;
    std::vector<std::string> pending_;
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace krv::form
