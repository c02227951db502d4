#pragma once
// Text rows kept in a file instead of memory, for a list that grows with what it is fed (the
// export rows of a report of many pages): rows are appended as they come and read back in
// the same order, byte for byte, whatever bytes they hold, all of them or a run of them from
// any position. The file is private to its owner and goes when the spool is stopped or
// destroyed; in memory the spool keeps a file position for every few rows, and never more
// than a thousand or so of them however long it grows.
//
//   TextSpool spool;
//   if (spool.start(nativeTempFolder)) spool.append("ITEM-1\tPipe");
//   spool.forEach([](const std::string& row) { ... });
//   spool.read(1000, 64, [](const std::string& row) { ... });   // rows 1000 to 1063
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace krv {

class TextSpool {
public:
    // Rows an owner gathers in memory before it appends them in one go: enough to write at
    // once, few enough to hold however long the spool grows.
    static constexpr std::size_t rowsPerAppend = 64;

    TextSpool() = default;
    ~TextSpool() { stop(); }
    TextSpool(const TextSpool&) = delete;
    TextSpool& operator=(const TextSpool&) = delete;

    // Starts again, empty, in a new file in the native folder `folder`. False, with the
    // thread's error set and the spool stopped, when no file can be made there.
    bool start(const std::string& folder);
    // Removes the file; rows can no longer be added.
    void stop();
    bool started() const { return file_ != nullptr; }

    // Appends the rows, all or none: false, with the thread's error set and the file as it
    // was, when they cannot all be written.
    bool append(const std::vector<std::string>& rows);

    // Calls `visit` with every row, oldest first. False, with the thread's error set, when the
    // file cannot be read back whole.
    bool forEach(const std::function<void(const std::string&)>& visit) const;
    // Calls `visit` with `count` rows from row `first` (counted from 0) on, fewer when the
    // spool ends sooner. False, with the thread's error set, when they cannot be read back.
    bool read(std::size_t first, std::size_t count, const std::function<void(const std::string&)>& visit) const;

    std::size_t rows() const { return rows_; }
    const std::string& path() const { return path_; }

private:
    // Reads rows from the file position of row `first`'s mark on, calling `visit` with
    // those from `first` to `end`.
    bool readFrom(std::size_t first, std::size_t end, const std::function<void(const std::string&)>& visit) const;

    std::FILE* file_ = nullptr;
    std::string path_;
    std::size_t rows_ = 0;
    std::uint64_t bytes_ = 0;
    // Marks row `rows_` at the file's end, first letting every other mark go when they are
    // at their most.
    void mark();

    std::vector<std::uint64_t> marks_;  // the file position of every rowsPerMark_-th row
    std::size_t rowsPerMark_ = 0;
};

}  // namespace krv
