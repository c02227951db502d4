#pragma once
// Ordered reading of one table, or of a table with joined tables, a page of rows at a
// time. A page is one statement stepped inside its own read transaction; rows are
// decoded straight into page slots and copied into the record buffers as they are
// handed out. A slot read in part keeps only its fields in the page, packed one after the
// other, so that a narrow read of a wide record touches little memory. The position
// between pages is the last row handed out (its order values and row ids), so reading
// goes on correctly after writes made in between. A write to a table the cursor reads
// makes the rest of a page stale, except a rewrite or removal of the row handed out last
// that leaves its place in the order (see pageSurvivesWriteOf); writes to other tables
// leave the page as it is.
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/internal/connection.h"
#include "platform/runtime/data/internal/table_layout.h"

namespace krv {

struct CursorSlot {
    const TableLayout* layout;
    std::uint8_t* buffer;   // the record buffer rows are handed out to
    bool optional = false;  // an outer join: no match clears the buffer
    // Only these fields (indexes of stored fields, ascending) are read and decoded; the
    // others are handed out blank. Empty: the whole record.
    std::vector<int> fields = {};
};

struct OrderTerm {
    int slot;
    int field;  // index into the slot's fields; rowIdTerm for the row id
    bool descending;
    std::string_view collation;
    bool nullable;
};
inline constexpr int rowIdTerm = -1;

struct CursorQuery {
    std::vector<CursorSlot> slots;      // slot 0 is the primary table, alias t0; slot n is tn
    std::string from;                   // "FROM ... t0 [LEFT] JOIN ... t1 ON ..."
    std::string where;                  // a condition over ?1..?whereParams, or empty
    // The same condition for a read that goes on from a position (index 1: reading
    // forward), written so that SQLite enters the index at the position.
    std::string positionedWhere[2];
    int whereParams = 0;
    std::function<int(sqlite3_stmt*)> bindWhere;  // binds ?1..?whereParams
    std::vector<OrderTerm> order;       // ends with terms that make every row's place unique
    int startTerms = 0;                 // the leading terms a start from the buffers uses
    std::string fileName;               // for errors
};

class Cursor {
public:
    Cursor(Connection& connection, CursorQuery query);

    // Starts before the first row (in the direction read next) of the whole order.
    void startAtEdge();
    // Starts at the first row whose leading order values are >= those in the buffers now
    // (<= when reading backwards).
    void startFromBuffers();

    // Hands out the next row in `forward` or backward order into the buffers: 0, or 33 at
    // the end, or another error code; the thread's error is set for every code but 0.
    int advance(bool forward);

    // Of the row handed out last: the row id and revision of each slot (0 when an outer
    // join found nothing).
    std::int64_t rowId(int slot) const { return currentIds_[static_cast<std::size_t>(slot)]; }
    std::int64_t revision(int slot) const { return currentRevisions_[static_cast<std::size_t>(slot)]; }
    // Whether every field of slot `slot` read whole (readRecord), as a row read in part does.
    bool readWhole(int slot) const { return currentWhole_[static_cast<std::size_t>(slot)] != 0; }
    // Whether slot `slot` is read whole, not only some of its fields.
    bool readsWholeRecords(int slot) const { return query_.slots[static_cast<std::size_t>(slot)].fields.empty(); }

    // Whether the rest of the page stays good through a write of row `rowid` of the primary
    // table: true when it is the row handed out last, nothing changed the page's tables since
    // it was read, and (`sameOrder`) its order values in the buffer are still those it was
    // read with. Asked before the write; keepPage() after it keeps the page.
    bool pageSurvivesWriteOf(std::int64_t rowid, bool sameOrder) const;
    void keepPage() { pageChanges_ = stamp(); }

    static constexpr int firstPage = 2;
    static constexpr int largestPage = 256;

private:
    enum class Start { Edge, Buffers, After };

    sqlite3_stmt* statementFor(bool forward, Start start);
    // The statement reading a page of `columns` from `start` on.
    std::string pageSql(bool forward, Start start, const std::string& columns) const;
    std::string selectList(std::size_t slot) const;  // the columns read of slot `slot`
    std::string predicate(bool forward, Start start, int firstParam) const;
    int bindPosition(sqlite3_stmt* stmt, Start start, int firstParam) const;
    int bindPage(sqlite3_stmt* stmt) const;  // the filter's values, the position and the page's size
    int fetch(bool forward);
    // A failure `code` of the cursor's statement reading `forward`, its error naming the table
    // that failed: the joined table whose alias the driver's message names ("no such column:
    // t1.UnitCost"), else the first table SQLite's check finds damaged, else the first joined
    // table whose own columns of the page's rows fail to read, else the primary.
    int namingTheTable(int code, bool forward) const;
    bool columnsFail(std::size_t slot, bool forward) const;
    void deliver(int row);
    // Writes slot `s` of page row `row` into `record` as a whole record: the fields read, the
    // rest blank; all blank when an outer join found nothing.
    void unpack(int row, std::size_t s, std::uint8_t* record) const;
    std::uint8_t* pageRow(int row) { return page_.get() + static_cast<std::size_t>(row) * stride_; }
    const std::uint8_t* pageRow(int row) const { return page_.get() + static_cast<std::size_t>(row) * stride_; }
    // Moves with every write that may change what the cursor reads.
    std::uint64_t stamp() const;

    Connection& connection_;
    CursorQuery query_;
    std::vector<std::size_t> slotOffsets_;                 // per slot, where it starts in a page row
    std::vector<std::vector<std::size_t>> fieldOffsets_;   // per narrowed slot, where its fields lie there
    struct FieldRun {
        std::size_t page;    // from the start of a page row
        std::size_t record;  // from the start of the record
        std::size_t size;
    };
    std::vector<std::vector<FieldRun>> fieldRuns_;  // per narrowed slot, its fields' bytes as copied to the record
    std::vector<std::size_t> recordOffsets_;               // per slot, where its record starts in position_
    std::vector<std::vector<std::uint8_t>> blankRecords_;  // per slot, its record with every field blank
    // Per narrowed slot, the stretches of its record (offset, size) no field read covers.
    std::vector<std::vector<std::pair<std::size_t, std::size_t>>> blankRuns_;
    std::vector<const std::uint64_t*> tableChanges_;       // per slot, its table's write counter
    std::size_t stride_ = 0;
    sqlite3_stmt* statements_[2][3] = {};

    Start start_ = Start::Edge;
    std::vector<std::uint8_t> position_;  // whole records of the start or of the last row handed out
    std::vector<std::int64_t> positionIds_;

    std::unique_ptr<std::uint8_t[]> page_;
    int pageRows_ = 0;  // the rows page_ has room for
    std::vector<std::int64_t> pageIds_, pageRevisions_;
    std::vector<char> pageWhole_;
    int pageCount_ = 0;
    int pageNext_ = 0;                             // next row of the page to hand out
    bool pageForward_ = true;
    std::uint64_t pageChanges_ = 0;
    int pageSize_ = firstPage;
    // The failure met after the page's rows were read: told once they are handed out.
    std::optional<std::pair<int, ThreadError>> failedAfterPage_;

    std::vector<std::int64_t> currentIds_, currentRevisions_;
    std::vector<char> currentWhole_;
};

}  // namespace krv
