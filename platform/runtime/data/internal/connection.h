#pragma once
// One thread's connection to the database of a company data folder: WAL mode, explicit
// cache and memory-map sizes, a statement cache, the tables it has checked, and the
// module's transaction. Busy waits poll on the process clock, so a fake clock makes them
// pass without real time.
//
// Reads outside the module's transaction come in bursts: consecutive read statements share
// one read transaction, so a page of a view or a report's lookups take one snapshot instead
// of one each. A burst ends before the next write, when the module's transaction begins,
// when a file on the connection closes, when the thread waits for a person's input, and
// after readBurstRows statements or readBurstMs on the process clock; the next read then
// sees every write committed since.
// Under a read snapshot (read_snapshot.h) the reads are held instead: one read transaction
// lasts until the snapshot ends or the connection writes, whatever waits or closes meanwhile.
// In WAL mode an open read never holds up another session's writer.
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/data/internal/table_layout.h"

namespace krv {

class File;
class SnapshotGroup;

class Connection {
public:
    // Opens the company database at `path`; on failure returns null with the thread's error
    // set. Only `create` makes a missing database; an existing file that is empty or is no
    // database is refused either way (90, the driver's code SQLITE_NOTADB).
    enum class Mode { Existing, Create };
    static std::unique_ptr<Connection> open(const std::string& path, Mode mode = Mode::Existing);
    // Whether the existing file at `path` was ever a company's database: marked as one when
    // it was made or opened, or holding rows beside tables this system made. An empty file,
    // or a database a creation left unfinished with no row in it, was not. A file that cannot
    // be read as a database, and another program's database (tables, none of them made by
    // this system), are reported (90) and never taken for none. The runtime code.
    [[nodiscard]] static int everACompany(const std::string& path, bool& company);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return db_; }
    // Distinct for every connection the process ever opens.
    std::uint64_t serial() const { return serial_; }
    const std::string& path() const { return path_; }

    // A prepared statement for `sql`, prepared once per connection; null with the thread's
    // error set when it cannot be prepared.
    sqlite3_stmt* statement(const std::string& sql, std::string_view fileName = {});

    // Call before running `stmt`: a read joins the current burst (starting one when none is
    // open), a write ends the burst first so that it commits on its own.
    void beforeStep(sqlite3_stmt* stmt);
    // Ends the current read burst, if any; the next read sees the latest committed data.
    // Reads held for a snapshot stay as they are.
    void endReadBurst();
    static constexpr int readBurstRows = 1000;
    static constexpr std::int64_t readBurstMs = 50;

    // Creates the table and indexes of `layout` when missing, builds anew an index an earlier
    // version made in another form (so a company made before keys took their present order
    // is re-indexed when it is first opened), and checks that an existing table has its
    // columns; false with the thread's error set otherwise.
    bool ensureTable(const TableLayout& layout);

    // Raised by a write through this connection that may touch any table (a rollback, a
    // transaction of its own, a blob); pages read ahead are stale once it moves.
    std::uint64_t changes() const { return changes_; }
    void noteChange() { ++changes_; }
    // Raised by every write of a row of `table` through this connection: a page read ahead
    // is stale once the counter of a table it reads moves. The counter lives as long as the
    // connection.
    std::uint64_t& tableChanges(std::string_view table);

    // How long a statement waits for another writer before it reports the file locked; behind
    // another station's re-index of a company made by an earlier version (reindex_mark.h) it
    // waits on until that is done, and the person is told why.
    void setBusyWait(std::int64_t ms) { busyWaitMs_ = ms; }
    std::int64_t busyWait() const { return busyWaitMs_; }
    static constexpr std::int64_t defaultBusyWaitMs = 10000;

    // Runs `steps` as one write: inside the module's transaction when one is open, else in
    // a transaction of its own that commits when `steps` gives 0 and rolls back otherwise
    // (the thread's error stays that of the failing step). Returns the runtime code.
    template <class Steps>
    int atomically(Steps steps) {
        if (inTransaction_) return steps();
        endRead();
        if (int rc = execute("BEGIN IMMEDIATE"); rc != SQLITE_OK) return report(rc);
        int code = steps();
        if (code == 0) {
            if (int rc = execute("COMMIT"); rc != SQLITE_OK) {
                execute("ROLLBACK");
                return report(rc);
            }
        } else {
            execute("ROLLBACK");
        }
        noteChange();
        return code;
    }

    // Runs `steps`, writes that need not outlive a power loss (a lost reservation is as good
    // as a stale one), without waiting for the disk; inside the module's transaction they
    // wait with it. Returns what `steps` returns.
    template <class Steps>
    int withoutSync(Steps steps) {
        if (inTransaction_) return steps();
        endRead();
        execute("PRAGMA synchronous=NORMAL");
        int code = steps();
        execute("PRAGMA synchronous=FULL");
        return code;
    }

    // Holds every read in one read transaction until releaseReads() or a write: for the
    // thread that holds `group`'s snapshot (the group begins its other readers with this
    // one), or, without a group, for a reader lent to another thread.
    void holdReads(std::shared_ptr<SnapshotGroup> group);
    void releaseReads();
    bool holdsReads() const { return holdingReads_; }
    // Begins a read transaction and fixes its moment at once; the database's data version
    // then, -1 when it could not begin.
    std::int64_t beginRead();
    // The data version of the database as this connection sees it now ("PRAGMA
    // data_version"): it moves only when another connection commits; -1 on failure.
    std::int64_t dataVersion();
    bool readOpen() const { return inReadBurst_; }
    // The snapshot the thread holds on this connection, if any.
    const std::shared_ptr<SnapshotGroup>& snapshot() const { return snapshot_; }
    // Counts the read transactions beginRead() began.
    std::uint64_t readsBegun() const { return readsBegun_; }
    // Detaches the files open on it (they become closed), as closing it would.
    void detachFiles();

    // Reservations held through this connection are released when it closes.
    void noteReservation() { reserved_ = true; }

    // The module's transaction (BEGIN IMMEDIATE ... COMMIT / ROLLBACK).
    bool inTransaction() const { return inTransaction_; }
    int begin(std::int64_t waitMs);
    int commit();
    int rollback();
    // A step of the module's transaction that can be undone alone: `steps` runs after a
    // savepoint, and its writes are rolled back to it when it returns non-zero (the thread's
    // error stays that of the failing step). 91 without the module's transaction.
    int step(const std::function<int()>& steps);

    // Files open on this connection are closed when it goes.
    void attach(File* file) { files_.insert(file); }
    void detach(File* file) { files_.erase(file); }

    // Sets the thread's error for SQLite result `rc` (busy becomes 32, the rest 90 with
    // the driver's own code and message, or `message` when the caller took it earlier) and
    // returns the runtime code.
    int report(int rc, std::string_view fileName = {}, std::string_view message = {}) const;
    // Resets `stmt` after a step that answered `rc`, for report(rc) when the step failed: the
    // failure is told before the reset, which would leave only its code's generic text (a
    // statement whose table changed under it and could not be prepared again says what it
    // missed only until then). 0 when the step ended well (a row or done).
    int endStep(sqlite3_stmt* stmt, int rc, std::string_view fileName) const;
    // Whether SQLite's quick check finds `table` and its indexes sound; a check that cannot run
    // (the table gone, the database unreadable) finds it not. Leaves the thread's error alone.
    bool tableSound(std::string_view table);
    // Sets the thread's error for a row of `fileName` that is no row the runtime stored, for
    // `reason` (see unsoundRow), and returns the runtime code.
    int reportUnsoundRow(std::string_view fileName, const char* reason) const;

private:
    Connection(sqlite3* db, std::string path);
    static int onBusy(void* self, int attempts);
    void countWrites();
    int execute(const char* sql);
    void endRead();
    // Marks the database as a company's: as the last step of making it, or the first time
    // an existing one is opened (a later opening retries when that could not write).
    int markCompany(Mode mode);
    void releaseReservations();
    // The first column of each row of `sql` run with one text argument, with its second
    // column (blank when there is none or it is NULL); the error set on failure.
    std::map<std::string, std::string> rows(const char* sql, std::string_view argument);
    std::set<std::string> names(const char* sql, std::string_view argument);
    // The keys of `layout` whose indexes `schema` holds in an earlier form and can be built
    // anew: a unique key whose rows the present order cannot tell apart (ids another program
    // wrote that differ only by trailing blanks, say) keeps the index it has, so that the
    // file still opens, and the person is told the file, the key and the ids.
    std::vector<std::size_t> rebuildableKeys(const TableLayout& layout,
                                             const std::map<std::string, std::string>& schema);
    // The schema's entries of the table of `layout`, of the reservations and of the layout
    // record: name, statement.
    std::map<std::string, std::string> schemaOf(const TableLayout& layout);
    // The columns the table of `layout` has, those its layout record names, and what it
    // lacks of the declaration's (see TableLayout::missingColumns).
    struct TableColumns {
        bool tableThere = false;
        std::set<std::string> present, recorded;
        TableLayout::MissingColumns missing;
        // Whether the table is there with every column and the record names them all.
        bool recordCurrent() const;
        // The record once the table is made or grown: it never loses a column.
        std::set<std::string> toRecord(const TableLayout& layout) const;
    };
    // Nullopt with the thread's error set when the schema or the record could not be read.
    std::optional<TableColumns> tableColumns(const TableLayout& layout,
                                             const std::map<std::string, std::string>& schema);
    // Refuses the file whose table lacks the `lost` columns, naming the table and columns.
    bool refuseLostColumns(const TableLayout& layout, const std::vector<std::string>& lost);

    sqlite3* db_;
    std::string path_;
    const std::string mapOnSql_;  // maps what databaseMapBytes() was as the connection opened
    std::uint64_t serial_;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
    sqlite3_stmt* dataVersion_ = nullptr;
    std::set<const TableLayout*> tables_;
    std::set<File*> files_;
    std::set<std::string> written_;   // tables the open write transaction changed
    std::uint64_t changes_ = 0;
    std::map<std::string, std::uint64_t, std::less<>> tableChanges_;
    std::int64_t busyWaitMs_ = defaultBusyWaitMs;
    std::int64_t busySince_ = 0;
    bool toldReindexWait_ = false;  // this wait was told of another station's re-index
    bool reindexSeen_ = false;      // the wait's last period ended behind another station's re-index
    bool inTransaction_ = false;
    bool reserved_ = false;
    bool inReadBurst_ = false;
    bool holdingReads_ = false;
    std::shared_ptr<SnapshotGroup> snapshot_;  // of the snapshot this thread holds
    std::uint64_t readsBegun_ = 0;
    int burstReads_ = 0;
    std::int64_t burstStartMs_ = 0;
};

}  // namespace krv
