#pragma once
// The queue a browse fills: the procedure's list queue as the browse sees it. A
// BrowseQueue<T> pairs members of the queue's row with the variables and record fields
// they are filled from, and shows the queue in the list.
//
//     Queue<ItemRow> queue;
//     BrowseQueue<ItemRow> rows(queue, {field(&ItemRow::itemId), field(&ItemRow::fg), ...});
//     rows.assign(&ItemRow::itemId, INM.ItemID);
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/runtime/core/queue.h"
#include "platform/runtime/ui/queue_rows.h"

namespace krv {

class BrowseRows {
public:
    virtual ~BrowseRows() = default;
    virtual std::size_t records() const = 0;
    virtual void free() = 0;
    // Fills the row buffer from the variables and fields paired with its members.
    virtual void assignFields() = 0;
    // Appends the row buffer, or inserts it as row `position` (1-based).
    virtual void add() = 0;
    virtual void add(std::size_t position) = 0;
    // The rows as the list shows them.
    virtual const ui::ListRows& listRows() const = 0;
};

template <class T>
class BrowseQueue : public BrowseRows {
public:
    BrowseQueue(Queue<T>& queue, std::vector<ui::RowField<T>> listFields)
        : queue_(queue), list_(queue, std::move(listFields)) {}

    // Fills `member` of each new row from `source` (a variable or a record field).
    template <class M, class S>
    void assign(M T::*member, const S& source) {
        assigners_.push_back([member, &source](T& row) { row.*member = source; });
    }

    Queue<T>& queue() { return queue_; }

    std::size_t records() const override { return queue_.records(); }
    void free() override { queue_.free(); }
    void assignFields() override {
        for (auto& assign : assigners_) assign(queue_.buffer());
    }
    void add() override { queue_.add(); }
    void add(std::size_t position) override { queue_.add(position); }
    const ui::ListRows& listRows() const override { return list_; }

private:
    Queue<T>& queue_;
    ui::QueueRows<T> list_;
    std::vector<std::function<void(T&)>> assigners_;
};

}  // namespace krv
