#pragma once
// A company made by an earlier version has its keys built anew in the present order when
// each file is first opened, in one write that holds every other station's writes for as
// long as it takes (many seconds on a large company). The station doing it holds the mark:
// a lock on a small file beside the database that names the file being re-indexed, so that
// a station waiting for the write can tell why it waits and wait on; the lock goes with the
// process, so a station killed on the way leaves no mark that holds.
//
//   { ReindexMark mark(databasePath, "INMaster"); ... build the keys ... }   // released here
//   std::string file = ReindexMark::underWay(databasePath);                 // "" when none
#include <string>
#include <string_view>

namespace krv {

class ReindexMark {
public:
    // Takes the mark for re-indexing `fileName` of the database at `databasePath`; a mark that
    // cannot be taken is only a waiting station's explanation lost, never a failure.
    ReindexMark(const std::string& databasePath, std::string_view fileName);
    ~ReindexMark();
    ReindexMark(const ReindexMark&) = delete;
    ReindexMark& operator=(const ReindexMark&) = delete;

    // The file another station (or thread) is re-indexing in the database at `databasePath`
    // now; empty when none is.
    static std::string underWay(const std::string& databasePath);

private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace krv
