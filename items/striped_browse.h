#pragma once
// Striped browses: each list column carries the four row colours beside its value, and every
// row takes the striping of its position after each page the browse reads.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "frame/row_striping.h"
#include "platform/classlib/browse_class.h"
#include "platform/runtime/core/queue.h"
#include "platform/runtime/ui/queue_rows.h"

namespace krv {

// The list fields of a column: its value, then its four colours.
template <class T, class V>
std::vector<ui::RowField<T>> colouredColumn(V T::*value, RowColours T::*colours) {
    return {ui::field(value),
            [colours](const T& row) { return std::to_string((row.*colours).normalForeground); },
            [colours](const T& row) { return std::to_string((row.*colours).normalBackground); },
            [colours](const T& row) { return std::to_string((row.*colours).selectedForeground); },
            [colours](const T& row) { return std::to_string((row.*colours).selectedBackground); }};
}

// A browse over `queue` whose rows' colour members `columns` are striped.
template <class T>
class StripedBrowse : public BrowseClass {
public:
    template <class... Columns>
    explicit StripedBrowse(Queue<T>& queue, Columns... columns)
        : stripe_([&queue, columns...] {
              for (std::size_t position = 1; position <= queue.records(); ++position) {
                  queue.get(position);
                  const RowColours colours = RowStriping(position);
                  ((queue.buffer().*columns = colours), ...);
                  queue.put();
              }
          }) {}

    int Fetch() override {
        int rc = BrowseClass::Fetch();
        stripe_();
        return rc;
    }

private:
    std::function<void()> stripe_;
};

}  // namespace krv
