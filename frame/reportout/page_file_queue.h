// A queue of page-file names, one row per page file, numbered from 1 as a queue's entries
// are, with a row buffer that add and get go through. The names are kept as the report keeps
// its own: a queue of any length holds only a few of them in memory, and taking a report's
// whole page queue shares its names instead of copying them.
#pragma once

#include <cstddef>
#include <string>

#include "platform/runtime/core/spooled_rows.h"

namespace krv {

struct PageFileRow {
    std::string FILENAME;
};

class PageFileQueue {
public:
    // Appends the buffer (or `row`, which also becomes the buffer).
    void add() { names_.add(buffer_.FILENAME); }
    void add(const PageFileRow& row) {
        buffer_ = row;
        add();
    }
    // Appends every name of `names`.
    void append(const SpooledRows& names);
    // Copies entry `position` (from 1) into the buffer; false, with error 30 on the thread,
    // when there is none.
    bool get(std::size_t position);
    // Empties the queue; the buffer keeps its contents.
    void free() { names_.clear(); }

    std::size_t records() const { return names_.size(); }
    PageFileRow& buffer() { return buffer_; }
    const SpooledRows& names() const { return names_; }

private:
    SpooledRows names_;
    PageFileRow buffer_;
};

}  // namespace krv
