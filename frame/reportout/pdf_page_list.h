// The page list of one output file of the PDF writer: one entry per page file, numbered from
// 1. The entries are kept as a report keeps its page names, in a file: a list of any length
// holds only a few of them in memory, and the pages drawn on several threads read theirs a
// window at a time.
#pragma once

#include <cstddef>
#include <vector>

#include "frame/reportout/pdf_report_writer.h"
#include "platform/runtime/core/spooled_rows.h"

namespace krv {

class PdfPageList {
public:
    void add(const PdfPageEntry& entry);
    void free() { rows_.clear(); }
    std::size_t records() const { return rows_.size(); }

    // Entry `position` (from 1); an empty entry, which adds no page, when it cannot be read.
    PdfPageEntry get(std::size_t position) const;
    // `count` entries from entry `first` (from 0) on, fewer at the end of the list or when
    // they cannot be read back (the thread's error set). Several threads may read at once.
    std::vector<PdfPageEntry> window(std::size_t first, std::size_t count) const;

private:
    SpooledRows rows_;
};

}  // namespace krv
