#pragma once
// A queue of the procedure shown by a list: each list field is a function of a queue row,
// in the order the list's format reads them (value, colours, icon, style, tip per column).
//
//     QueueRows<CountRow> rows(countQueue, {field(&CountRow::itemId), field(&CountRow::itemIdFg), ...});
//     window.list(listControl).bind(&rows);
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/core/queue.h"
#include "platform/runtime/ui/list_rows.h"
#include "platform/runtime/ui/value_text.h"

namespace krv::ui {

template <class T>
using RowField = std::function<std::string(const T&)>;

// A list field that shows a member of the row.
template <class T, class V>
RowField<T> field(V T::*member) {
    return [member](const T& row) { return valueText(row.*member); };
}

template <class T, class Mutex = NoLock>
class QueueRows : public ListRows {
public:
    QueueRows(BasicQueue<T, Mutex>& queue, std::vector<RowField<T>> fields)
        : queue_(queue), fields_(std::move(fields)) {}

    std::size_t rowCount() const override { return queue_.records(); }
    std::string field(std::size_t row, std::size_t index) const override {
        if (index >= fields_.size()) return {};
        return queue_.locked([&](BasicQueue<T, Mutex>& q) -> std::string {
            if (row < 1 || row > q.rows().size()) return {};
            return fields_[index](q.rows()[row - 1]);
        });
    }

private:
    BasicQueue<T, Mutex>& queue_;
    std::vector<RowField<T>> fields_;
};

}  // namespace krv::ui
