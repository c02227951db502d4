#pragma once
// A list of text rows that grows with what it is fed (the names of a report's page files,
// the PDF writer's page list) and is kept in a file rather than in memory: rows are added at
// the end, gather in memory a few at a time and then go on to a spool file in the configured
// temporary folder; they are read back by position, a window of them at a time. Without a
// file for them the rows stay in memory, and none is lost either way.
//
// A copy shares the rows added so far, so that handing the list on costs nothing; adding to
// or emptying one copy leaves the others as they were. Several threads may `read` one list
// at once; `at` and the iterators keep a window of their own and belong to one thread.
//
//   SpooledRows names;
//   names.add("/tmp/krv-page-1a2b/page00001.wmf");
//   for (const std::string& name : names) ...;                  // oldest first
//   names.read(200, 50, [](const std::string& row) { ... });    // rows 200 to 249
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace krv {

class SpooledRows {
public:
    void add(std::string row);
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Empties this list; copies keep their rows.
    void clear();

    // Row `index` (from 0); blank, with the thread's error set, when it cannot be read back.
    std::string at(std::size_t index) const;
    std::string operator[](std::size_t index) const { return at(index); }
    // Calls `visit` with `count` rows from row `first` on, fewer at the end of the list. False,
    // with the thread's error set, when they cannot be read back.
    bool read(std::size_t first, std::size_t count, const std::function<void(const std::string&)>& visit) const;
    // Every row in memory at once, for a caller that takes the rows as a vector; nothing,
    // with the thread's error set, when they cannot be read back.
    std::optional<std::vector<std::string>> toVector() const;

    // The rows held in memory: a few, however long the list, while a file takes them.
    std::size_t held() const;

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string;

        Iterator(const SpooledRows* rows, std::size_t index) : rows_(rows), index_(index) {}
        std::string operator*() const { return rows_->at(index_); }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        const SpooledRows* rows_;
        std::size_t index_;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, count_}; }

private:
    struct Storage;

    std::shared_ptr<Storage> storage_;
    std::size_t count_ = 0;  // the rows of the storage that belong to this list
    // The rows `at` read last, from row windowFirst_ on.
    mutable std::size_t windowFirst_ = 0;
    mutable std::vector<std::string> window_;
};

}  // namespace krv
