/*
 * Presents another ListRows source in an order chosen by clicking list headers, using a cached
 * list of the source's 1-based row numbers. TakeEvent turns header clicks into SortBy calls.
 * SortBy resets the cache and keeps the same source row highlighted. Every lookup (sourceRow,
 * shownRow, field) first calls follow, which rebuilds the order whenever the sort, the source's
 * revision or its row count has changed. Init must run before any sort or lookup, because those
 * read the window and list it stores.
 */
#include "frame/form/sorted_rows.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <utility>

#include "platform/classlib/levels.h"
#include "platform/runtime/core/fixed_string.h"

namespace krv::form {
namespace {

// True only for pictures that begin with '@' and whose next letter, in either case, is n, d, t or
// e; for example "@n_6" sorts by value, while a picture not starting with '@' sorts by text.
bool sortsByValue(const std::string& picture) {
    if (picture.size() < 2 || picture[0] != '@') return false;
    const char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(picture[1])));
    return kind == 'n' || kind == 'd' || kind == 't' || kind == 'e';
}

}  // namespace

void SortedRows::Init(ui::Window& window, int list, std::function<std::size_t(std::size_t)> ownField) {
    window_ = &window;
    list_ = list;
    ownField_ = std::move(ownField);
    column_ = 0;
    descending_ = false;
    ordered_ = false;
}

void SortedRows::SortBy(int column, bool descending) {
    ui::ListBox& list = window_->list(list_);
    // The highlighted source row is read under the old order before the cache is reset, so the
    // same row can be found again under the new one; a selection of 0 or less gives source row 0,
    // which stays 0.
    const std::size_t highlighted = sourceRow(static_cast<std::size_t>(std::max(list.selected, 0)));
    // A column outside 1..columnCount falls back to the window's own order, and that order is
    // never descending.
    const bool sortable = column >= 1 && column <= list.columnCount();
    column_ = sortable ? column : 0;
    descending_ = sortable && descending;
    ordered_ = false;
    list.selected = static_cast<int>(shownRow(highlighted));
    window_->display(list_);
}

Level SortedRows::TakeEvent() {
    const ui::Event& e = window_->event();
    if (e.code != ui::EventCode::HeaderPressed || e.control != list_) return Level::Benign;
    const int clicked = window_->list(list_).mouseDownColumn;
    // Repeated clicks on one header cycle through ascending, descending and then the window's
    // order; a click on any other header starts it ascending.
    if (clicked != column_) SortBy(clicked);
    else if (!descending_) SortBy(clicked, true);
    else SortBy(0);
    return Level::Notify;
}

void SortedRows::follow() const {
    const std::size_t count = rows_.rowCount();
    if (ordered_ && orderedRevision_ == rows_.revision() && orderedCount_ == count) return;
    order_.resize(count);
    // Starts from the identity order 1..count, which is also the result when no column is chosen.
    std::iota(order_.begin(), order_.end(), std::size_t{1});
    if (column_ != 0) {
        const ui::ListColumn& column = window_->list(list_).format().columns[static_cast<std::size_t>(column_ - 1)];
        const auto shownField = static_cast<std::size_t>(column.firstField);
        // When ownField_ is set, the list's field number is translated to the source's field
        // before the text is read.
        const std::size_t field = ownField_ ? ownField_(shownField) : shownField;
        const bool byValue = sortsByValue(column.picture);
        auto before = [&](std::size_t a, std::size_t b) {
            // Value pictures compare leadingNumber of the text; all others compare clipped,
            // upper-cased text, so "abc" and "ABC " tie.
            if (byValue) return leadingNumber(rows_.field(a, field)) < leadingNumber(rows_.field(b, field));
            return upper(clip(rows_.field(a, field))) < upper(clip(rows_.field(b, field)));
        };
        // stable_sort keeps tied rows in the window's order, and this still holds when descending
        // swaps the arguments.
        std::stable_sort(order_.begin(), order_.end(),
                         [&](std::size_t a, std::size_t b) { return descending_ ? before(b, a) : before(a, b); });
    }
    orderedRevision_ = rows_.revision();
    orderedCount_ = count;
    ordered_ = true;
}

std::size_t SortedRows::sourceRow(std::size_t shown) const {
    follow();
    // Shown positions are 1-based; 0 or a position past the end gives 0.
    return shown >= 1 && shown <= order_.size() ? order_[shown - 1] : 0;
}

std::size_t SortedRows::shownRow(std::size_t source) const {
    follow();
    const auto place = std::find(order_.begin(), order_.end(), source);
    // The search is linear, so each call may take one pass over all rows.
    return source != 0 && place != order_.end() ? static_cast<std::size_t>(place - order_.begin()) + 1 : 0;
}

std::string SortedRows::field(std::size_t row, std::size_t field) const {
    const std::size_t source = sourceRow(row);
    return source == 0 ? std::string() : rows_.field(source, field);
}

}  // namespace krv::form
