#pragma once
// In-memory queues of typed rows, as the runtime keeps them: a row buffer that operations
// read from and write into, entries numbered from 1, a current position (the pointer), and
// stable multi-field sorting. Failed operations set error 30 "Entry Not Found" on the
// calling thread; successful ones clear the thread's error.
//
// A queue that several threads share is a `SharedQueue<T>`: every operation holds the
// queue's own mutex, and `locked` runs a sequence of operations under it. The row buffer is
// shared as well, as the module expects.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/thread_error.h"

namespace krv {

// Three-way comparison of two field values as the runtime orders them: strings without
// their trailing blanks (case counts), record fields by the value they hold, numbers by value.
template <class V>
int compareFieldValues(const V& a, const V& b) {
    if constexpr (requires { std::string_view(a); }) {
        return compareClipped(std::string_view(a), std::string_view(b));
    } else if constexpr (requires { a.get(); }) {
        return compareFieldValues(a.get(), b.get());
    } else {
        return a < b ? -1 : (b < a ? 1 : 0);
    }
}

// One field of a sort order: a three-way comparison of two rows.
template <class T>
struct SortField {
    std::function<int(const T&, const T&)> compare;
};

template <class T>
using SortOrder = std::vector<SortField<T>>;

// Sort fields from a member (`ascending(&Row::itemId)`) or from any function of a row that
// gives a comparable value (`ascending<Row>([](const Row& r) { return r.total; })`).
template <class T, class V>
SortField<T> ascending(V T::*member) {
    return {[member](const T& a, const T& b) { return compareFieldValues(a.*member, b.*member); }};
}
template <class T, class V>
SortField<T> descending(V T::*member) {
    return {[member](const T& a, const T& b) { return compareFieldValues(b.*member, a.*member); }};
}
template <class T, class F>
SortField<T> ascending(F key) {
    return {[key](const T& a, const T& b) { return compareFieldValues(key(a), key(b)); }};
}
template <class T, class F>
SortField<T> descending(F key) {
    return {[key](const T& a, const T& b) { return compareFieldValues(key(b), key(a)); }};
}

template <class T>
int compareRows(const SortOrder<T>& order, const T& a, const T& b) {
    for (const SortField<T>& field : order) {
        if (int c = field.compare(a, b)) return c;
    }
    return 0;
}

// Stands in for a mutex where a queue belongs to one thread.
struct NoLock {
    void lock() {}
    void unlock() {}
};

template <class T, class Mutex = NoLock>
class BasicQueue {
public:
    // The row buffer: operations add it, and get and fill it.
    T& buffer() { return buffer_; }
    const T& buffer() const { return buffer_; }

    // Appends the buffer (or `row`, which also becomes the buffer); the pointer is the new entry.
    void add() {
        std::lock_guard lock(mutex_);
        rows_.push_back(buffer_);
        pointer_ = rows_.size();
        clearError();
    }
    void add(const T& row) {
        std::lock_guard lock(mutex_);
        buffer_ = row;
        rows_.push_back(buffer_);
        pointer_ = rows_.size();
        clearError();
    }

    // Inserts the buffer as entry `position` (1-based; past the end it is appended).
    void add(std::size_t position) {
        std::lock_guard lock(mutex_);
        pointer_ = std::clamp<std::size_t>(position, 1, rows_.size() + 1);
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(pointer_ - 1), buffer_);
        clearError();
    }

    // Inserts the buffer after the last entry that does not sort above it.
    void add(const SortOrder<T>& order) {
        std::lock_guard lock(mutex_);
        auto at = std::upper_bound(rows_.begin(), rows_.end(), buffer_,
                                   [&](const T& a, const T& b) { return compareRows(order, a, b) < 0; });
        pointer_ = static_cast<std::size_t>(at - rows_.begin()) + 1;
        rows_.insert(at, buffer_);
        clearError();
    }

    // Copies entry `position` (1-based) into the buffer.
    bool get(std::size_t position) {
        std::lock_guard lock(mutex_);
        if (position < 1 || position > rows_.size()) return notFound();
        buffer_ = rows_[position - 1];
        pointer_ = position;
        clearError();
        return true;
    }

    // Copies the first entry that equals the buffer on the key's fields into the buffer.
    bool get(const SortOrder<T>& key) {
        std::lock_guard lock(mutex_);
        auto it = std::find_if(rows_.begin(), rows_.end(),
                               [&](const T& row) { return compareRows(key, row, buffer_) == 0; });
        if (it == rows_.end()) return notFound();
        buffer_ = *it;
        pointer_ = static_cast<std::size_t>(it - rows_.begin()) + 1;
        clearError();
        return true;
    }

    // Writes the buffer over the current entry.
    bool put() {
        std::lock_guard lock(mutex_);
        if (pointer_ < 1 || pointer_ > rows_.size()) return notFound();
        rows_[pointer_ - 1] = buffer_;
        clearError();
        return true;
    }

    // Deletes the current entry, or entry `position`; the pointer keeps its number, so the
    // entry that followed is now at the pointer.
    bool remove() {
        std::lock_guard lock(mutex_);
        return removeAt(pointer_);
    }
    bool remove(std::size_t position) {
        std::lock_guard lock(mutex_);
        return removeAt(position);
    }

    // Empties the queue; the buffer keeps its contents.
    void free() {
        std::lock_guard lock(mutex_);
        rows_.clear();
        pointer_ = 0;
        clearError();
    }

    // Stable: entries that compare equal keep their order.
    void sort(const SortOrder<T>& order) {
        std::lock_guard lock(mutex_);
        std::stable_sort(rows_.begin(), rows_.end(),
                         [&](const T& a, const T& b) { return compareRows(order, a, b) < 0; });
        pointer_ = 0;
    }

    std::size_t records() const {
        std::lock_guard lock(mutex_);
        return rows_.size();
    }
    std::size_t pointer() const {
        std::lock_guard lock(mutex_);
        return pointer_;
    }

    // The entries in order. For a shared queue, read them inside `locked`.
    const std::vector<T>& rows() const { return rows_; }

    // Runs `work(*this)` holding the queue's lock (the lock may be taken again inside).
    template <class F>
    decltype(auto) locked(F&& work) {
        std::lock_guard lock(mutex_);
        return std::forward<F>(work)(*this);
    }

private:
    bool notFound() {
        setError(errors::entryNotFound);
        return false;
    }
    bool removeAt(std::size_t position) {
        if (position < 1 || position > rows_.size()) return notFound();
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(position - 1));
        pointer_ = position;
        clearError();
        return true;
    }

    std::vector<T> rows_;
    T buffer_{};
    std::size_t pointer_ = 0;
    mutable Mutex mutex_;
};

template <class T>
using Queue = BasicQueue<T, NoLock>;

template <class T>
using SharedQueue = BasicQueue<T, std::recursive_mutex>;

}  // namespace krv
