#pragma once
// A data file as the module uses it: a record buffer of the declared layout bound to one
// table of the thread's company database. Module code keeps one File per thread
// (thread_local) next to its buffer; an alias is a second File with its own buffer on the
// same declaration. Every operation sets the thread's error state (0 on success, see
// core/thread_error.h) and returns the error code.
//
//   INL.LocationID = "MAIN";
//   if (INLoc.get(INL.KeyLocationID)) ...   // 35 when no row has that id
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/data/file_decl.h"

struct sqlite3_stmt;

namespace krv {

class Connection;
class Cursor;
class TableLayout;
struct KeyLayout;

class File {
public:
    File(const FileDecl& (*declaration)(), void* buffer);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    const FileDecl& declaration() const { return declaration_(); }
    std::uint8_t* buffer() const { return buffer_; }
    bool isOpen() const { return connection_ != nullptr; }

    // Opens the file in the thread's data folder, creating its table when missing
    // (52 when already open, 47 when the declaration does not match the table).
    [[nodiscard]] int open();
    [[nodiscard]] int close();
    // Watches the opens that fail on the calling thread while a procedure runs, so that it
    // stops when one of its files could not be opened. An open that failed in a procedure it
    // called, which has ended (having told the failure and stopped), is that procedure's own:
    // once its watch is gone, the caller's watch no longer sees it.
    //
    //   File::FailedOpenWatch opens;
    //   ... open and read ...
    //   if (opens.anyFailed()) return;   // told where it was opened
    class FailedOpenWatch {
    public:
        FailedOpenWatch();
        ~FailedOpenWatch();
        FailedOpenWatch(const FailedOpenWatch&) = delete;
        FailedOpenWatch& operator=(const FailedOpenWatch&) = delete;
        [[nodiscard]] bool anyFailed() const;

    private:
        long start_;
    };
    // Hears the name of every file any thread opens from now on (none: stops); for a record of
    // which files a run reads.
    static void watchOpens(std::function<void(std::string_view fileName)> watcher);

    // Reads the first row whose key fields equal those in the buffer (35 when none).
    [[nodiscard]] int get(const KeyRef& key);
    // Positions before the first row >= the buffer's key values in key order (next), or
    // after the last row <= them (previous).
    [[nodiscard]] int set(const KeyRef& key);
    // As set(key), but the reads of this order decode only `fields` and the key's own: every
    // other field is handed out blank, and a row so read cannot be rewritten or deleted (33)
    // until a whole record is read (get it by key first). A scan that needs a few fields of
    // many rows costs little more than those fields.
    //   INTicket.set(INTicketRecord::KeyPosted, &INTicketRecord::TicketID, &INTicketRecord::Type);
    template <class R, class... V>
    [[nodiscard]] int set(const KeyRef& key, V R::*... fields) {
        return setNarrowed(key, &R::declaration, {offsetIn(fields)...});
    }
    // Names the fields that the plain reads of the open file use from now on, until close()
    // or readWholeRecords(): set(key), setToStart(key) and set() then read as set(key,
    // fields...) does (the other fields blank, the rows not to be written back), so that a
    // pass names its fields once and keeps its plain loops. A get() still reads the whole
    // record. 47 for a field of another file.
    //   INMaster.readFields(&INMasterRecord::Description, &INMasterRecord::OnHand);
    template <class R, class... V>
    [[nodiscard]] int readFields(V R::*... fields) {
        return nameFields(&R::declaration, {offsetIn(fields)...});
    }
    // The plain reads set from now on hand out whole records again.
    void readWholeRecords() { namedFields_.clear(); }
    // Positions at the start (next) or the end (previous) of key order.
    [[nodiscard]] int setToStart(const KeyRef& key);
    // Positions at the start or end of file order (the order rows were added in).
    [[nodiscard]] int set();
    // Reads the next or previous row of the order set (33 past the end).
    [[nodiscard]] int next();
    [[nodiscard]] int previous();

    // Adds the buffer as a new row. An auto-numbered key whose number is 0 in the buffer
    // gets the next free number (see reservations.h), in the same statement as the insert.
    // After reserve(), the row gets the reserved number and the reservation ends with the
    // insert. 40 on a duplicate in a unique key (the error names it; a reservation is kept).
    [[nodiscard]] int add();
    // Rewrites the row read last from the buffer (33 when there is none; 89 when it was
    // changed or removed through another buffer or station since it was read). After
    // reserve(), with no row read since, adds the reserved record as add() does.
    [[nodiscard]] int put();
    // Deletes the row read last (89 when it was changed through another buffer or station
    // since it was read, 35 when it is gone).
    [[nodiscard]] int remove();
    // Blanks the buffer: strings blank, numbers zero, dates and times none.
    void clear();
    // Whether the row read last is still stored as it was read: false when there is none, or
    // when it was changed or removed through another buffer or station since (a put() or
    // remove() would meet 89 or 35). The thread's error is left as it was unless a read fails.
    [[nodiscard]] bool rowReadUnchanged();
    // The row read last as it was read (the buffer as the read left it), for a write that must
    // know what it replaces: while rowReadUnchanged(), the row is still stored so. False, with
    // `record` left as it was, when no row is held or `R` is not this file's record.
    //   INTkDetRecord asRead;
    //   if (INTkDet.rowAsRead(asRead) && INTkDet.rowReadUnchanged()) ...
    template <class R>
    [[nodiscard]] bool rowAsRead(R& record) const {
        return copyRowAsRead(&R::declaration, &record, sizeof(R));
    }

    // The row read last, kept aside while other reads go through this file (a report run from
    // an open form), then held again with holdAgain(): a later put() or remove() is checked
    // against that row as it was read, as if no read had come between. A row another station
    // changed meanwhile is refused then (89), where a fresh read would pass over the change.
    //   const File::HeldRow held = Parts.heldRow();
    //   printPartsList();                 // reads other parts through Parts
    //   if (Parts.holdAgain(held)) ...
    struct HeldRow {
        const FileDecl& (*file)() = nullptr;
        std::int64_t row = 0;  // none: no row held
        std::int64_t revision = 0;
        std::vector<std::uint8_t> stored;
        bool whole = true;
    };
    [[nodiscard]] HeldRow heldRow() const {
        return {declaration_, currentRow_, currentRevision_, stored_, storedWhole_};
    }
    // Holds `held` again as the row read last; the buffer is left as it is. 37 when the file
    // is not open, 47 for a row held by another file.
    [[nodiscard]] int holdAgain(const HeldRow& held);

    // Auto-numbering ahead of the insert: reserves the next number for this file (the buffer
    // gets it) without adding a row; add() or put() later save the record under it,
    // cancelReserve() frees it, and so does closing the file.
    [[nodiscard]] int reserve();
    [[nodiscard]] int cancelReserve();
    bool hasReservation() const { return reservedNumber_ != 0; }

    long long records();                 // rows in the file
    long long fileSize();                // records() times the record size
    long long bytesRead() const { return bytesRead_; }  // record bytes read since open

    // The connection the file is open on (null when closed).
    Connection* connection() const { return connection_; }
    // Called by the connection when it closes: the file becomes closed.
    void detach();

private:
    friend class View;  // a view's rows become the files' rows read last

    int checkOpen() const;
    bool copyRowAsRead(const FileDecl& (*file)(), void* record, std::size_t size) const;
    const KeyLayout* keyOf(const KeyRef& key) const;
    int bindKey(sqlite3_stmt* stmt, const KeyLayout& key) const;
    // Statements by slot: the get of each key, then the others in this order.
    enum class Slot : std::size_t { Insert, NumberedInsert, Delete, Count, Revision, Reserve, Release, Stale, Purge, End };
    sqlite3_stmt* statement(Slot slot, const std::string& sql);
    sqlite3_stmt* statement(std::size_t slot, const std::string& sql);
    sqlite3_stmt* getStatement(std::size_t key);
    int insert(bool forceNumber);
    int update(std::int64_t rowid, std::int64_t revision);
    int collision(std::int64_t ownRow);
    // Refuses a write of `fields` when one of them holds a number too wide for it.
    int refuseOverflowIn(const std::vector<int>& fields) const;
    int insertReservation(std::int64_t& number);
    int saveReserved();
    int releaseReservation();
    int dropStaleReservations();
    // The revision of row `rowid` (0 with `found` false when there is none); the runtime code.
    int storedRevision(std::int64_t rowid, std::int64_t& revision, bool& found);
    template <class R, class V>
    std::uint32_t offsetIn(V R::*member) const {
        const auto* field = reinterpret_cast<const std::uint8_t*>(&(reinterpret_cast<const R*>(buffer_)->*member));
        return static_cast<std::uint32_t>(field - buffer_);
    }
    // set(key) reading only the fields at `offsets` of the record `file` declares.
    int setNarrowed(const KeyRef& key, const FileDecl& (*file)(), const std::vector<std::uint32_t>& offsets);
    int nameFields(const FileDecl& (*file)(), const std::vector<std::uint32_t>& offsets);
    // The stored fields at `offsets` of the record `file` declares, added to `fields` (47 when
    // one is not this file's).
    int storedFields(const FileDecl& (*file)(), const std::vector<std::uint32_t>& offsets,
                     std::vector<int>& fields) const;
    // The cursor of a plain read in key `key` (-1: file order): narrowed to the named fields
    // and the key's own when fields are named.
    Cursor& plainCursorFor(int key);
    int readFrom(Cursor& cursor, bool forward);
    // Row `rowid` at `revision` is now the row read last, as the buffer holds it (`whole`:
    // every text and whole number of it fitted its field).
    void holdRow(std::int64_t rowid, std::int64_t revision, bool whole = true);
    Cursor& cursorFor(int key);  // key index, or -1 for file order
    Cursor& cursorFor(int key, const std::vector<int>& fields);                  // in key order, reading only `fields`
    std::unique_ptr<Cursor> makeCursor(int key, std::vector<int> fields) const;  // all fields when empty
    void reset();

    const FileDecl& (*declaration_)();
    std::uint8_t* buffer_;
    Connection* connection_ = nullptr;
    std::uint64_t* tableChanges_ = nullptr;  // the connection's write counter of this file's table
    const TableLayout* layout_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
    std::vector<std::unique_ptr<Cursor>> cursors_;  // per key, then file order
    struct NarrowCursor {
        int key;
        std::vector<int> fields;
        std::unique_ptr<Cursor> cursor;
    };
    std::vector<NarrowCursor> narrowCursors_;  // those of set(key, fields...) and of named fields
    std::vector<int> namedFields_;             // of readFields(), ascending; empty: whole records
    Cursor* active_ = nullptr;
    std::int64_t currentRow_ = 0;
    std::int64_t currentRevision_ = 0;
    // The row read last as it is stored: a rewrite sets only the columns changed since, so
    // that indexes over the others are left alone.
    std::vector<std::uint8_t> stored_;
    bool storedWhole_ = true;  // every text and whole number of the row held fitted its field
    std::int64_t reservedNumber_ = 0;
    long long bytesRead_ = 0;
};

}  // namespace krv
