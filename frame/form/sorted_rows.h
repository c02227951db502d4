#pragma once
// The window's own rows as a list with sort headers shows them: a click on a column's header
// orders the rows by that column, a second click orders them the other way, and a third
// shows them in the window's own order again. The highlighted row stays highlighted.
// Columns shown through a number or date picture sort by value, the others by their text
// without regard to case. The rows are ordered again whenever the window changes them.
//
// The window's code keeps counting rows in its own order; sourceRow() and shownRow()
// translate between that order and the one on the screen.
//
//     SortedRows sorted(rows);          // rows: the window's ui::TextRows
//     window.list(list).bind(&sorted);
//     sorted.Init(window, list);
//     manager.addItem(sorted);
//     const std::size_t mine = sorted.sourceRow(window.list(list).selected);
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/classlib/window_component.h"
#include "platform/runtime/ui/list_rows.h"
#include "platform/runtime/ui/window.h"

namespace krv::form {

class SortedRows : public ui::ListRows, public WindowComponent {
public:
    explicit SortedRows(const ui::ListRows& rows) : rows_(rows) {}

    // The list `list` of `window` shows these rows and its header clicks sort them; a list
    // that adds fields of its own (stripes) names the rows' field each of its fields shows.
    void Init(ui::Window& window, int list, std::function<std::size_t(std::size_t)> ownField = {});
    // Orders by `column` (1-based), or with 0 goes back to the window's own order.
    void SortBy(int column, bool descending = false);
    int sortColumn() const { return column_; }
    bool descending() const { return descending_; }

    Level TakeEvent() override;

    // Row `shown` of the list as a row of the window's own rows, and back; 0 stays 0.
    std::size_t sourceRow(std::size_t shown) const;
    std::size_t shownRow(std::size_t source) const;

    std::size_t rowCount() const override { return rows_.rowCount(); }
    std::string field(std::size_t row, std::size_t field) const override;
    std::uint64_t revision() const override { return rows_.revision(); }

private:
    void follow() const;   // orders the rows again when they changed

    const ui::ListRows& rows_;
    ui::Window* window_ = nullptr;
    int list_ = 0;
    std::function<std::size_t(std::size_t)> ownField_;
    int column_ = 0;
    bool descending_ = false;
    mutable std::vector<std::size_t> order_;   // the window's row shown in each place
    mutable std::uint64_t orderedRevision_ = 0;
    mutable std::size_t orderedCount_ = 0;
    mutable bool ordered_ = false;
};

}  // namespace krv::form
