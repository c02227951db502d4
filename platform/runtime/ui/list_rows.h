#pragma once
// What a list shows: rows of fields, read by position. A queue bound to a list is seen
// through this interface; fields are in the order the list format reads them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace krv::ui {

class ListRows {
public:
    virtual ~ListRows() = default;
    virtual std::size_t rowCount() const = 0;
    // Field `field` (0-based) of row `row` (1-based) as text; empty when out of range.
    virtual std::string field(std::size_t row, std::size_t field) const = 0;
    // Grows with every change of the rows, so that a view ordering them knows when to order
    // them again; rows that do not count their changes answer 0.
    virtual std::uint64_t revision() const { return 0; }
};

// Rows kept as texts: the lists behind drop boxes ("From" texts) and simple test lists.
class TextRows : public ListRows {
public:
    TextRows() = default;
    explicit TextRows(std::vector<std::vector<std::string>> rows) : rows_(std::move(rows)) {}
    // "One|Two|Three": one row of one field per item.
    static TextRows fromItems(const std::string& items);

    std::size_t rowCount() const override { return rows_.size(); }
    std::string field(std::size_t row, std::size_t field) const override;
    std::uint64_t revision() const override { return revision_; }
    void add(std::vector<std::string> row) {
        rows_.push_back(std::move(row));
        ++revision_;
    }
    // Inserts `row` as row `position` (1-based; past the end it is appended).
    void insert(std::size_t position, std::vector<std::string> row) {
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(std::min(position - 1, rows_.size())), std::move(row));
        ++revision_;
    }
    void clear() {
        rows_.clear();
        ++revision_;
    }

private:
    std::vector<std::vector<std::string>> rows_;
    std::uint64_t revision_ = 0;
};

}  // namespace krv::ui
