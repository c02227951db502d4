/*
 * Tests Queue, a list of rows kept in memory with a buffer row and a current-entry pointer that
 * counts from 1, and SharedQueue, which several threads add to at once. Rows sort stably by a
 * SortOrder built from ascending and descending keys on fields or on functions of a row. add with
 * a SortOrder inserts the buffer after entries with equal keys. get by key or by position copies
 * an entry into the buffer and sets the pointer, put, remove and free work from the pointer, and
 * failures set entryNotFound.
 */
#include "platform/runtime/core/queue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/record_fields.h"
#include "platform/runtime/core/thread_error.h"

namespace krv {
namespace {

struct StockRow {
    FixedString<10> item;
    FixedString<6> location;
    PackedDecimal<9, 2> quantity;
    Long arrival;  // order of arrival, to see stability
};

StockRow row(std::string_view item, std::string_view location, long long cents, int arrival) {
    StockRow r;
    r.item = item;
    r.location = location;
    // fromParts(cents, 2) places two decimals, so 1250 becomes 12.50 and 9900 becomes 99.00.
    r.quantity = Decimal::fromParts(cents, 2);
    r.arrival = arrival;
    return r;
}

std::vector<int> arrivals(const Queue<StockRow>& queue) {
    std::vector<int> order;
    for (const StockRow& r : queue.rows()) order.push_back(r.arrival);
    return order;
}

TEST(Queue, SortsBySeveralFieldsStablyWithDirections) {
    Queue<StockRow> queue;
    queue.add(row("B", "WH1", 500, 1));
    queue.add(row("A", "WH2", 100, 2));
    queue.add(row("B", "TRK", 1250, 3));
    queue.add(row("A", "WH1", 100, 4));
    queue.add(row("A ", "WH3", 9900, 5));  // trailing blank: same item as "A"
    queue.add(row("B", "WH9", 500, 6));

    // Item A holds arrivals 2 (1.00), 4 (1.00) and 5 (99.00), and item B holds 1 (5.00), 3 (12.50)
    // and 6 (5.00); quantity descending gives 5, 2, 4, then 3, 1, 6.
    queue.sort({ascending(&StockRow::item), descending(&StockRow::quantity)});
    // Within A: 99.00 first, then the two 1.00 rows in arrival order; within B likewise.
    EXPECT_EQ(arrivals(queue), (std::vector<int>{5, 2, 4, 3, 1, 6}));

    // Descending by location: WH9 (6), WH3 (5), WH2 (2), WH1 (4 then 1), TRK (3).
    queue.sort({descending(&StockRow::location)});
    // Both WH1 rows keep the order the first sort gave them (4 before 1).
    EXPECT_EQ(arrivals(queue), (std::vector<int>{6, 5, 2, 4, 1, 3}));

    // A key made from a function of the row; equal keys keep the previous order.
    queue.sort({ascending<StockRow>([](const StockRow& r) { return r.quantity.get() > Decimal(10); })});
    // The key is false for quantities up to 10 and true above, so 6, 2, 4 and 1 come first, then 5
    // (99.00) and 3 (12.50), each group in its previous order.
    EXPECT_EQ(arrivals(queue), (std::vector<int>{6, 2, 4, 1, 5, 3}));
}

TEST(Queue, AddInOrderPlacesAfterEqualEntries) {
    Queue<StockRow> queue;
    const SortOrder<StockRow> byItem{ascending(&StockRow::item)};
    int arrival = 0;
    // Each item is inserted after any equal ones, so the second C (arrival 4) follows the first
    // (2) and the second M (6) follows the first (1).
    for (std::string_view item : {"M", "C", "X", "C", "A", "M"}) {
        queue.buffer() = row(item, "WH1", 0, ++arrival);
        queue.add(byItem);
        // The pointer counts from 1, so the new entry is at index pointer - 1 of rows.
        EXPECT_EQ(queue.rows()[queue.pointer() - 1].arrival, arrival) << "pointer is the new entry";
    }
    EXPECT_EQ(arrivals(queue), (std::vector<int>{5, 2, 4, 1, 6, 3}));
}

TEST(Queue, GetByKeyFindsTheFirstEqualEntry) {
    Queue<StockRow> queue;
    queue.add(row("A", "WH1", 100, 1));
    queue.add(row("B", "WH1", 200, 2));
    queue.add(row("B", "WH2", 300, 3));
    const SortOrder<StockRow> byItem{ascending(&StockRow::item)};

    // Only the key fields of the buffer take part in get; of the two B rows, the first, at
    // position 2, is the one found.
    queue.buffer() = row("B", "", 0, 0);
    ASSERT_TRUE(queue.get(byItem));
    EXPECT_EQ(queue.buffer().arrival, 2);
    EXPECT_EQ(queue.pointer(), 2u);
    EXPECT_EQ(errorCode(), 0);

    queue.buffer() = row("B", "WH2", 0, 0);
    ASSERT_TRUE(queue.get({ascending(&StockRow::item), ascending(&StockRow::location)}));
    EXPECT_EQ(queue.buffer().arrival, 3);

    queue.buffer() = row("Z", "", 0, 77);
    EXPECT_FALSE(queue.get(byItem));
    EXPECT_EQ(errorCode(), errors::entryNotFound);
    EXPECT_EQ(queue.buffer().arrival, 77) << "a failed get leaves the buffer alone";
    EXPECT_EQ(queue.pointer(), 3u);
}

TEST(Queue, PositionsPutRemoveAndFree) {
    Queue<StockRow> queue;
    for (int i = 1; i <= 4; ++i) queue.add(row("I" + std::to_string(i), "WH1", 0, i));
    EXPECT_EQ(queue.records(), 4u);

    // Positions run from 1 to records(), so both 0 and 5 fail.
    for (std::size_t bad : {std::size_t{0}, std::size_t{5}}) {
        clearError();
        EXPECT_FALSE(queue.get(bad));
        EXPECT_EQ(errorCode(), errors::entryNotFound);
    }

    ASSERT_TRUE(queue.get(2));
    queue.buffer().location = "TRK";
    ASSERT_TRUE(queue.put());
    EXPECT_TRUE(queue.rows()[1].location == "TRK");

    // Removing position 2 moves arrival 3 up into it, and the pointer still reads 2.
    ASSERT_TRUE(queue.remove());  // the current entry, number 2
    EXPECT_EQ(arrivals(queue), (std::vector<int>{1, 3, 4}));
    ASSERT_TRUE(queue.get(queue.pointer()));
    EXPECT_EQ(queue.buffer().arrival, 3) << "the next entry moves up to the pointer";

    // Position 3 now holds arrival 4; after it is removed only two entries are left, so a second
    // remove(3) fails.
    ASSERT_TRUE(queue.remove(3));
    EXPECT_FALSE(queue.remove(3));
    EXPECT_EQ(arrivals(queue), (std::vector<int>{1, 3}));

    queue.free();
    EXPECT_EQ(queue.records(), 0u);
    EXPECT_EQ(queue.pointer(), 0u);
    EXPECT_FALSE(queue.put()) << "nothing is current after free";
    EXPECT_EQ(queue.buffer().arrival, 3) << "free keeps the buffer";
}

TEST(SharedQueue, ThreadsAddingAtOnceLoseNothing) {
    SharedQueue<int> queue;
    constexpr int perThread = 2000;
    auto fill = [&](int base) {
        for (int i = 0; i < perThread; ++i) queue.add(base + i);
    };
    // The threads add 0 to 1999 and 2000 to 3999; after sorting, every value must sit at its own
    // index, so none was lost or added twice.
    std::thread first(fill, 0), second(fill, perThread);
    first.join();
    second.join();

    queue.locked([&](SharedQueue<int>& q) {
        EXPECT_EQ(q.records(), 2u * perThread);
        q.sort({ascending<int>([](int v) { return v; })});
        for (int i = 0; i < 2 * perThread; ++i) ASSERT_EQ(q.rows()[static_cast<std::size_t>(i)], i);
    });
}

}  // namespace
}  // namespace krv
