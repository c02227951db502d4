/*
 * Binds a caller-owned record buffer to one table on the thread's connection, and reads and writes
 * that table's rows through it. Reads go through cached per-key get statements or through Cursors
 * made per order. Each read or write records the held row (row id, revision and a copy of the
 * bytes as stored) through holdRow. put() and remove() match on row id and revision, so a row
 * changed elsewhere since it was read is refused. Auto-numbered keys can reserve a number ahead of
 * the insert. Every operation except clear() needs a successful open() first; checkOpen() refuses
 * the rest with fileNotOpen.
 */
#include "platform/runtime/data/file.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/internal/column_codec.h"
#include "platform/runtime/data/internal/connection.h"
#include "platform/runtime/data/internal/cursor.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/internal/reservations.h"
#include "platform/runtime/data/internal/session_connection.h"
#include "platform/runtime/data/internal/table_layout.h"

namespace krv {
namespace {

std::string fileName(const TableLayout& layout) { return std::string(layout.decl().name); }

// The field an auto-numbered key numbers.
const FieldDecl& numberedField(const TableLayout& layout) {
    // The numbered field is the last part of the auto-numbered key; insertReservation binds the
    // earlier parts separately.
    const KeyLayout& key = layout.keys()[static_cast<std::size_t>(layout.autoNumberKey())];
    return layout.decl().fields[static_cast<std::size_t>(key.parts.back().field)];
}

// The stored field that starts at byte `offset` of the record, or -1.
int storedFieldAt(const TableLayout& layout, std::uint32_t offset) {
    // Only stored columns are searched, so a declared field at that offset with no column gives
    // -1, and storedFields refuses it.
    for (int i : layout.columns()) {
        if (layout.decl().fields[static_cast<std::size_t>(i)].offset == offset) return i;
    }
    return -1;
}

// Puts `number` into an integer field of the buffer (little-endian, narrowed to the field).
void putNumber(std::uint8_t* buffer, const FieldDecl& field, std::int64_t number) {
    // Copies the low `field.size` bytes of the 64-bit value as the host lays them out; for example
    // 300 (0x012C) into a 2-byte field writes 2C 01.
    std::memcpy(buffer + field.offset, &number, field.size);
}

}  // namespace

// Only the pointers are kept: the buffer is never freed here and must outlive the File, and the
// declaration function is called on each use of declaration().
File::File(const FileDecl& (*declaration)(), void* buffer)
    : declaration_(declaration), buffer_(static_cast<std::uint8_t*>(buffer)) {}

File::~File() {
    // Tells the connection to drop this file so that it never calls detach() on a destroyed
    // object.
    if (connection_) connection_->detach(this);
}

// Clearing connection_ makes isOpen() false, and reset() drops the statement pointers, the cursors
// and the held row tied to that connection.
void File::detach() {
    connection_ = nullptr;
    reset();
}

// Clears everything that belongs to one open. Clearing namedFields_ is why readFields() lasts only
// until close(). stored_ is not cleared, but currentRow_ 0 makes copyRowAsRead refuse it.
void File::reset() {
    statements_.clear();
    cursors_.clear();
    narrowCursors_.clear();
    namedFields_.clear();
    active_ = nullptr;
    tableChanges_ = nullptr;
    currentRow_ = currentRevision_ = reservedNumber_ = 0;
    bytesRead_ = 0;
}

int File::checkOpen() const {
    if (connection_) return 0;
    setError(errors::fileNotOpen, declaration().name);
    return errors::fileNotOpen;
}

namespace {
// These counts are per thread. Every failed open increments openFailures. A watch takes the
// unclaimed count when it starts, and when it ends it adds what it saw to
// openFailuresOfEndedWatches.
thread_local long openFailures = 0;
thread_local long openFailuresOfEndedWatches = 0;  // failures that watches since gone saw

// The failed opens no ended watch has seen.
long unclaimedOpenFailures() { return openFailures - openFailuresOfEndedWatches; }

int openFailed(int code) {
    ++openFailures;
    return code;
}

std::mutex openWatcherMutex;
std::function<void(std::string_view)> openWatcher;
std::atomic<bool> opensWatched{false};

void tellOpened(std::string_view fileName) {
    // The relaxed flag lets opens skip the mutex while nobody watches. The watcher is read only
    // under the lock, which also keeps its calls from different threads from overlapping.
    if (!opensWatched.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(openWatcherMutex);
    if (openWatcher) openWatcher(fileName);
}
}  // namespace

File::FailedOpenWatch::FailedOpenWatch() : start_(unclaimedOpenFailures()) {}

// Example: an outer and an inner watch both start at 0 and one open fails, so the unclaimed count
// is 1. When the inner watch ends, the ended count becomes 1 and the unclaimed count 0. The outer
// watch's anyFailed() then compares 0 with 0 and returns false.
File::FailedOpenWatch::~FailedOpenWatch() { openFailuresOfEndedWatches += unclaimedOpenFailures() - start_; }

bool File::FailedOpenWatch::anyFailed() const { return unclaimedOpenFailures() != start_; }

void File::watchOpens(std::function<void(std::string_view fileName)> watcher) {
    std::lock_guard lock(openWatcherMutex);
    // An empty function clears the flag, so later opens return at the flag check without locking.
    opensWatched = static_cast<bool>(watcher);
    openWatcher = std::move(watcher);
}

int File::open() {
    // Opening a file that is already open returns 52 and is not counted as a failed open.
    if (connection_) {
        setError(errors::fileAlreadyOpen, declaration().name);
        return errors::fileAlreadyOpen;
    }
    Connection* connection = sessionConnection();
    // The error from sessionConnection or ensureTable stays set and is counted for
    // FailedOpenWatch.
    if (!connection) return openFailed(errorCode());
    const TableLayout& layout = TableLayout::of(declaration());
    if (!connection->ensureTable(layout)) return openFailed(errorCode());
    // Clears anything left from an earlier open before the new state is set.
    reset();
    layout_ = &layout;
    connection_ = connection;
    tableChanges_ = &connection->tableChanges(layout.decl().name);
    connection_->attach(this);
    // One slot per key's get statement, then one per Slot value. All start null and statement()
    // prepares each on its first use.
    statements_.assign(layout.keys().size() + static_cast<std::size_t>(Slot::End), nullptr);
    // One cursor per key, plus a last one for file order (key -1).
    cursors_.resize(layout.keys().size() + 1);
    // A file with an auto-numbered key first purges stale reservations. If that fails, the open is
    // undone on both the connection's and the file's side, and the purge's error is put back.
    if (layout.autoNumberKey() >= 0) {
        if (int code = dropStaleReservations()) {
            // A copy: detaching may set the thread's error anew.
            const ThreadError failure = threadError();  // NOLINT(performance-unnecessary-copy-initialization)
            connection_->detach(this);
            detach();
            setThreadError(failure);
            return openFailed(code);
        }
    }
    clearError();
    // Watchers hear only opens that succeeded.
    tellOpened(declaration().name);
    return 0;
}

int File::close() {
    if (int code = checkOpen()) return code;
    // A pending reservation is released first. If releasing fails, the file stays open and keeps
    // its reservation.
    if (reservedNumber_) {
        if (int code = connection_->withoutSync([&] { return releaseReservation(); })) return code;
    }
    // The reader is done with what it read: its next read sees what others committed since.
    connection_->endReadBurst();
    connection_->detach(this);
    detach();
    clearError();
    return 0;
}

const KeyLayout* File::keyOf(const KeyRef& key) const {
    // A key of another declaration, or an index out of range, gives 47; callers then return
    // errorCode().
    if (&key.file() != &declaration() || key.index < 0 || key.index >= static_cast<int>(layout_->keys().size())) {
        setErrorText(errors::invalidRecordDeclaration,
                     errorTextFor(errors::invalidRecordDeclaration) + ": the key is not one of this file's",
                     declaration().name);
        return nullptr;
    }
    return &layout_->keys()[static_cast<std::size_t>(key.index)];
}

int File::bindKey(sqlite3_stmt* stmt, const KeyLayout& key) const {
    // Parameters are numbered from 1 in key-part order. The first bind that fails stops the loop
    // and returns its code.
    int param = 1;
    for (const KeyPart& part : key.parts) {
        if (int rc = bindField(stmt, param++, layout_->decl().fields[static_cast<std::size_t>(part.field)], buffer_)) {
            return rc;
        }
    }
    return SQLITE_OK;
}

sqlite3_stmt* File::statement(Slot slot, const std::string& sql) {
    // Named slots follow the per-key slots; for example, with 3 keys Slot::Delete (value 2) is
    // slot 5.
    return statement(layout_->keys().size() + static_cast<std::size_t>(slot), sql);
}

sqlite3_stmt* File::statement(std::size_t slot, const std::string& sql) {
    sqlite3_stmt*& stmt = statements_[slot];
    // Prepared once per open and kept in its slot; beforeStep runs on every use.
    if (!stmt) stmt = connection_->statement(sql, declaration().name);
    if (stmt) connection_->beforeStep(stmt);
    return stmt;
}

sqlite3_stmt* File::getStatement(std::size_t key) { return statement(key, layout_->getSql(key)); }

int File::get(const KeyRef& key) {
    if (int code = checkOpen()) return code;
    const KeyLayout* k = keyOf(key);
    if (!k) return errorCode();
    sqlite3_stmt* stmt = getStatement(static_cast<std::size_t>(key.index));
    if (!stmt) return errorCode();
    int rc = bindKey(stmt, *k);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    // A row that fails the soundness check is not copied into the buffer. The statement is reset
    // before the connection reports the row.
    if (const char* unsound = rc == SQLITE_ROW ? unsoundRow(stmt, 0, layout_->readColumnCount()) : nullptr) {
        sqlite3_reset(stmt);
        return connection_->reportUnsoundRow(declaration().name, unsound);
    }
    if (rc == SQLITE_ROW) {
        std::int64_t revision = 0;
        bool whole = true;
        // readRecord fills the buffer, returns the row id and sets the revision and whether every
        // text and whole number fitted its field.
        const std::int64_t rowid = readRecord(stmt, 0, *layout_, buffer_, revision, whole);
        holdRow(rowid, revision, whole);
        // Counts the whole declared record size for each row read.
        bytesRead_ += layout_->decl().recordSize;
        sqlite3_reset(stmt);
        clearError();
        return 0;
    }
    // A step error returns here. Only when endStep reports nothing did no row match, which gives
    // 35.
    if (int code = connection_->endStep(stmt, rc, declaration().name)) return code;
    setError(errors::recordNotFound, declaration().name);
    return errors::recordNotFound;
}

Cursor& File::cursorFor(int key) {
    // Key -1 maps to the last slot, the file-order cursor. Cursors are made on first use and kept
    // until reset.
    auto& slot = cursors_[key < 0 ? cursors_.size() - 1 : static_cast<std::size_t>(key)];
    if (!slot) slot = makeCursor(key, {});
    return *slot;
}

Cursor& File::cursorFor(int key, const std::vector<int>& fields) {
    // Narrow cursors are matched by key and by the exact field list. Callers pass the list sorted
    // and without duplicates so that the same request finds the same cursor.
    for (NarrowCursor& narrow : narrowCursors_) {
        if (narrow.key == key && narrow.fields == fields) return *narrow.cursor;
    }
    narrowCursors_.push_back({key, fields, makeCursor(key, fields)});
    return *narrowCursors_.back().cursor;
}

std::unique_ptr<Cursor> File::makeCursor(int key, std::vector<int> fields) const {
    CursorQuery query;
    query.slots.push_back({layout_, buffer_, false, std::move(fields)});
    // The query reads one table, aliased t0, into this buffer. With a key it orders by each key
    // part and adds the key's condition.
    query.from = "FROM " + layout_->table() + " t0";
    query.fileName = fileName(*layout_);
    if (key >= 0) {
        const KeyLayout& layout = layout_->keys()[static_cast<std::size_t>(key)];
        for (const KeyPart& part : layout.parts) {
            query.order.push_back({0, part.field, part.descending, part.collation, part.nullable});
        }
        query.where = layout_->keyCondition(layout, "t0");
    }
    query.startTerms = static_cast<int>(query.order.size());
    // The row id always ends the order, so rows with equal keys keep file order and every position
    // is unique. startTerms counts only the key terms: 0 for file order.
    query.order.push_back({0, rowIdTerm, false, {}, false});
    return std::make_unique<Cursor>(*connection_, std::move(query));
}

int File::set(const KeyRef& key) {
    if (int code = checkOpen()) return code;
    if (!keyOf(key)) return errorCode();
    active_ = &plainCursorFor(key.index);
    // startFromBuffers positions from the key values now in the buffer, so those values must be
    // set before set(key).
    active_->startFromBuffers();
    clearError();
    return 0;
}

int File::storedFields(const FileDecl& (*file)(), const std::vector<std::uint32_t>& offsets,
                       std::vector<int>& fields) const {
    for (std::uint32_t offset : offsets) {
        // An offset from another record type is refused even when it matches one of this file's
        // field offsets.
        const int field = file == declaration_ ? storedFieldAt(*layout_, offset) : -1;
        if (field < 0) {
            setErrorText(
                errors::invalidRecordDeclaration,
                errorTextFor(errors::invalidRecordDeclaration) + ": a field named to read is not one of this file's",
                declaration().name);
            return errors::invalidRecordDeclaration;
        }
        fields.push_back(field);
    }
    // Sorted and deduplicated, so fields named in any order, or twice, reach the same narrow
    // cursor.
    std::sort(fields.begin(), fields.end());
    fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
    return 0;
}

int File::setNarrowed(const KeyRef& key, const FileDecl& (*file)(), const std::vector<std::uint32_t>& offsets) {
    if (int code = checkOpen()) return code;
    const KeyLayout* k = keyOf(key);
    if (!k) return errorCode();
    // The key's fields are read as well: reading goes on from the order values of the row
    // handed out last.
    std::vector<int> fields;
    for (const KeyPart& part : k->parts) fields.push_back(part.field);
    if (int code = storedFields(file, offsets, fields)) return code;
    active_ = &cursorFor(key.index, fields);
    active_->startFromBuffers();
    clearError();
    return 0;
}

int File::nameFields(const FileDecl& (*file)(), const std::vector<std::uint32_t>& offsets) {
    if (int code = checkOpen()) return code;
    std::vector<int> fields;
    if (int code = storedFields(file, offsets, fields)) return code;
    namedFields_ = std::move(fields);
    clearError();
    return 0;
}

Cursor& File::plainCursorFor(int key) {
    // With no named fields, the key's whole-record cursor is used. Otherwise the key's fields are
    // merged into the named ones and the list is sorted again; file order (-1) adds none.
    if (namedFields_.empty()) return cursorFor(key);
    std::vector<int> fields = namedFields_;
    if (key >= 0) {
        for (const KeyPart& part : layout_->keys()[static_cast<std::size_t>(key)].parts) fields.push_back(part.field);
        std::sort(fields.begin(), fields.end());
        fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
    }
    return cursorFor(key, fields);
}

int File::setToStart(const KeyRef& key) {
    if (int code = checkOpen()) return code;
    if (!keyOf(key)) return errorCode();
    active_ = &plainCursorFor(key.index);
    active_->startAtEdge();
    clearError();
    return 0;
}

int File::set() {
    if (int code = checkOpen()) return code;
    active_ = &plainCursorFor(-1);
    active_->startAtEdge();
    clearError();
    return 0;
}

int File::readFrom(Cursor& cursor, bool forward) {
    // When advance fails, its code is returned and the held row is left as it was.
    if (int code = cursor.advance(forward)) return code;
    // A row read in part is not one to write back.
    holdRow(cursor.readsWholeRecords(0) ? cursor.rowId(0) : 0, cursor.revision(0), cursor.readWhole(0));
    bytesRead_ += layout_->decl().recordSize;
    clearError();
    return 0;
}

int File::next() {
    if (int code = checkOpen()) return code;
    // No order has been set since open: 33.
    if (!active_) {
        setError(errors::recordNotAvailable, declaration().name);
        return errors::recordNotAvailable;
    }
    return readFrom(*active_, true);
}

int File::previous() {
    if (int code = checkOpen()) return code;
    if (!active_) {
        setError(errors::recordNotAvailable, declaration().name);
        return errors::recordNotAvailable;
    }
    return readFrom(*active_, false);
}

// Runs after a unique-constraint failure. Each unique key's get is run with the buffer's values,
// and a row found that is not `ownRow` names the clashing key. insert() passes 0. When no key
// shows a clash, the error names no key.
int File::collision(std::int64_t ownRow) {
    for (std::size_t k = 0; k < layout_->keys().size(); ++k) {
        const KeyLayout& key = layout_->keys()[k];
        if (!key.decl->unique) continue;
        sqlite3_stmt* stmt = getStatement(k);
        // A statement that cannot be prepared is skipped instead of ending the search.
        if (!stmt) continue;
        bool taken = bindKey(stmt, key) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW &&
                     sqlite3_column_int64(stmt, 0) != ownRow;
        sqlite3_reset(stmt);
        if (taken) {
            setDuplicateKeyError(key.decl->name, declaration().name);
            return errors::duplicateKey;
        }
    }
    setDuplicateKeyError({}, declaration().name);
    return errors::duplicateKey;
}

// Only Decimal fields are checked, since their packed value can exceed the declared digits. The
// first such field refuses the whole write and is named in the message.
int File::refuseOverflowIn(const std::vector<int>& fields) const {
    for (int i : fields) {
        const FieldDecl& f = declaration().fields[static_cast<std::size_t>(i)];
        if (f.type != FieldType::Decimal || !packedOverflowed(buffer_ + f.offset, f.digits)) continue;
        const std::string file(declaration().name);
        setErrorText(
            errors::fileSystemError,
            "The " + std::string(f.name) + " of " + file + " is more than the field can hold; nothing was saved.",
            file);
        return errors::fileSystemError;
    }
    return 0;
}

int File::insert(bool forceNumber) {
    const TableLayout& layout = *layout_;
    if (int code = refuseOverflowIn(layout.columns())) return code;
    const FieldDecl* autoField = layout.autoNumberKey() >= 0 ? &numberedField(layout) : nullptr;
    if (autoField) {
        // forceNumber zeroes the field so that a number is always assigned. Otherwise a non-zero
        // number already in the buffer is kept and the plain insert is used.
        if (forceNumber) std::memset(buffer_ + autoField->offset, 0, autoField->size);
        bool zero = true;
        // The field counts as zero only when every byte of it is 0.
        for (std::uint32_t b = 0; b < autoField->size; ++b) zero = zero && buffer_[autoField->offset + b] == 0;
        if (!zero) autoField = nullptr;
    }
    const bool numbered = autoField != nullptr;
    // Two cached statements: the numbered insert also returns the number it assigned, as a second
    // column.
    sqlite3_stmt* stmt = statement(numbered ? Slot::NumberedInsert : Slot::Insert, layout.insertSql(numbered));
    if (!stmt) return errorCode();
    int rc = bindRecord(stmt, 1, layout, buffer_);
    std::int64_t rowid = 0;
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    // The insert yields one row (the row id, then the number when numbered). The second step must
    // end the statement with SQLITE_DONE.
    if (rc == SQLITE_ROW) {
        rowid = sqlite3_column_int64(stmt, 0);
        if (numbered) putNumber(buffer_, *autoField, sqlite3_column_int64(stmt, 1));
        rc = sqlite3_step(stmt);
    }
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) {
        // A unique or primary-key clash becomes 40 naming the key; any other failure goes to the
        // connection's report.
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) return collision(0);
        return connection_->report(rc, declaration().name);
    }
    ++*tableChanges_;
    // A new row starts at revision 0, the value that update and remove match against.
    holdRow(rowid, 0);
    clearError();
    return 0;
}

void File::holdRow(std::int64_t rowid, std::int64_t revision, bool whole) {
    currentRow_ = rowid;
    currentRevision_ = revision;
    storedWhole_ = whole;
    // With row id 0 the old copy stays, but currentRow_ 0 makes every use of it refuse.
    if (rowid) stored_.assign(buffer_, buffer_ + layout_->decl().recordSize);  // what a rewrite compares with
}

// The SET list holds the columns that differ from stored_, plus the non-floating fields of a row
// read cut. The WHERE clause binds row id and revision, so a row changed elsewhere matches
// nothing. For example, a row read at revision 4 is rewritten only while it is still 4, and is
// held as 5 afterwards.
int File::update(std::int64_t rowid, std::int64_t revision) {
    const TableLayout& layout = *layout_;
    const FileDecl& decl = layout.decl();
    auto changed = [&](std::uint32_t offset, std::uint32_t size) {
        return std::memcmp(buffer_ + offset, stored_.data() + offset, size) != 0;
    };
    // A text or whole number read cut may hold what the record says in its cut form: each is
    // written as the record holds it, so that the save stores what it reports.
    auto readCut = [&](const FieldDecl& f) {
        return !storedWhole_ && f.type != FieldType::Decimal && f.type != FieldType::Real &&
               f.type != FieldType::Date && f.type != FieldType::Time;
    };
    std::vector<int> fields;
    for (int i : layout.columns()) {
        const FieldDecl& f = decl.fields[static_cast<std::size_t>(i)];
        if (readCut(f) || changed(f.offset, f.size)) fields.push_back(i);
    }
    if (int code = refuseOverflowIn(fields)) return code;
    bool reserved = false;
    // The reserved byte ranges are written as one extra value when any byte in them changed.
    for (auto [offset, size] : layout.reservedRanges()) reserved = reserved || changed(offset, size);
    // The SQL depends on the set of fields, so this statement is not kept in the file's slots.
    sqlite3_stmt* stmt = connection_->statement(layout.updateSql(fields, reserved), decl.name);
    if (!stmt) return errorCode();
    connection_->beforeStep(stmt);
    // Asked before the write: whether the active cursor's current page survives this row's change.
    // The page is kept only if the write succeeds.
    const bool keepsPage = active_ && active_->pageSurvivesWriteOf(rowid, true);
    int param = 1;
    int rc = SQLITE_OK;
    for (int i : fields) {
        if (rc == SQLITE_OK) rc = bindField(stmt, param++, decl.fields[static_cast<std::size_t>(i)], buffer_);
    }
    if (reserved && rc == SQLITE_OK) rc = bindReserved(stmt, param++, layout, buffer_);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(stmt, param, rowid);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(stmt, param + 1, revision);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) {
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) return collision(rowid);
        return connection_->report(rc, declaration().name);
    }
    // No row matched: the row was updated or removed elsewhere. Both cases give 89 here, unlike
    // remove().
    if (sqlite3_changes(connection_->handle()) == 0) {
        setError(errors::recordChanged, declaration().name);
        return errors::recordChanged;
    }
    ++*tableChanges_;
    if (keepsPage) active_->keepPage();
    holdRow(rowid, revision + 1);
    clearError();
    return 0;
}

int File::add() {
    if (int code = checkOpen()) return code;
    if (reservedNumber_) return saveReserved();
    return insert(false);
}

int File::put() {
    if (int code = checkOpen()) return code;
    // A reservation counts only while no row has been read since. A read sets currentRow_, and
    // put() then rewrites that row instead.
    if (reservedNumber_ && !currentRow_) return saveReserved();
    if (!currentRow_) {
        setError(errors::recordNotAvailable, declaration().name);
        return errors::recordNotAvailable;
    }
    return update(currentRow_, currentRevision_);
}

int File::storedRevision(std::int64_t rowid, std::int64_t& revision, bool& found) {
    sqlite3_stmt* stmt = statement(Slot::Revision, layout_->revisionSql());
    if (!stmt) return errorCode();
    sqlite3_bind_int64(stmt, 1, rowid);
    int rc = sqlite3_step(stmt);
    found = rc == SQLITE_ROW;
    // With no row for that id, `found` is false and the revision is 0. A step error is returned
    // only after both are set.
    revision = found ? sqlite3_column_int64(stmt, 0) : 0;
    if (int code = connection_->endStep(stmt, rc, declaration().name)) return code;
    return 0;
}

int File::holdAgain(const HeldRow& held) {
    if (int code = checkOpen()) return code;
    // A held row of another declaration is refused. An empty HeldRow (row 0) is accepted from any
    // file and clears the held row.
    if (held.row && held.file != declaration_) {
        setError(errors::invalidRecordDeclaration, declaration().name);
        return errors::invalidRecordDeclaration;
    }
    currentRow_ = held.row;
    currentRevision_ = held.revision;
    stored_ = held.stored;
    storedWhole_ = held.whole;
    return 0;
}

bool File::copyRowAsRead(const FileDecl& (*file)(), void* record, std::size_t size) const {
    // The size must equal the stored copy, so a record type of another size is refused.
    if (!currentRow_ || file != declaration_ || stored_.size() != size) return false;
    std::memcpy(record, stored_.data(), size);
    return true;
}

bool File::rowReadUnchanged() {
    if (!connection_ || !currentRow_) return false;
    std::int64_t revision = 0;
    bool found = false;
    // A failure to read the revision counts as changed.
    if (storedRevision(currentRow_, revision, found) != 0) return false;
    return found && revision == currentRevision_;
}

int File::remove() {
    if (int code = checkOpen()) return code;
    if (!currentRow_) {
        setError(errors::recordNotAvailable, declaration().name);
        return errors::recordNotAvailable;
    }
    sqlite3_stmt* stmt = statement(Slot::Delete, layout_->deleteSql());
    if (!stmt) return errorCode();
    // Asked before the delete, as in update(); the page is kept only if a row was removed.
    const bool keepsPage = active_ && active_->pageSurvivesWriteOf(currentRow_, false);
    sqlite3_bind_int64(stmt, 1, currentRow_);
    // The delete matches both row id and revision.
    sqlite3_bind_int64(stmt, 2, currentRevision_);
    int rc = sqlite3_step(stmt);
    if (int code = connection_->endStep(stmt, rc, declaration().name)) return code;
    if (sqlite3_changes(connection_->handle()) == 0) {
        // Still there under another revision: another buffer or station changed it.
        std::int64_t revision = 0;
        bool found = false;
        if (int code = storedRevision(currentRow_, revision, found)) return code;
        setError(found ? errors::recordChanged : errors::recordNotFound, declaration().name);
        // A gone row is dropped from the hold, so later put() and remove() answer 33.
        if (!found) currentRow_ = 0;
        return errorCode();
    }
    ++*tableChanges_;
    if (keepsPage) active_->keepPage();
    currentRow_ = 0;
    clearError();
    return 0;
}

void File::clear() {
    const FileDecl& decl = declaration();
    // Zeroes every byte first, then clearField writes each declared field's blank form; bytes
    // outside declared fields stay 0.
    std::memset(buffer_, 0, decl.recordSize);
    for (const FieldDecl& f : decl.fields) clearField(f, buffer_);
    clearError();
}

int File::reserve() {
    if (int code = checkOpen()) return code;
    if (layout_->autoNumberKey() < 0) {
        setErrorText(errors::invalidRecordDeclaration,
                     errorTextFor(errors::invalidRecordDeclaration) + ": no auto-numbered key", declaration().name);
        return errors::invalidRecordDeclaration;
    }
    // A second reserve releases the first number before taking a new one. If releasing fails,
    // nothing new is reserved.
    if (reservedNumber_) {
        if (int code = cancelReserve()) return code;
    }
    std::int64_t number = 0;
    const int code = connection_->withoutSync([&] { return insertReservation(number); });
    if (code) return code;
    connection_->noteReservation();
    putNumber(buffer_, numberedField(*layout_), number);
    reservedNumber_ = number;
    // Forgets the row held, so that a later put() saves under the reservation.
    currentRow_ = currentRevision_ = 0;
    clearError();
    return 0;
}

int File::insertReservation(std::int64_t& number) {
    sqlite3_stmt* stmt = statement(Slot::Reserve, layout_->reserveSql());
    if (!stmt) return errorCode();
    // The reservation records this process's id and start and the connection's serial. The
    // auto-numbered key's leading parts (all but the numbered one) are bound from the buffer at
    // parameters 4 and on.
    int rc = sqlite3_bind_int64(stmt, 1, ownProcessId());
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(stmt, 2, ownProcessStart());
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(stmt, 3, static_cast<sqlite3_int64>(connection_->serial()));
    const KeyLayout& key = layout_->keys()[static_cast<std::size_t>(layout_->autoNumberKey())];
    for (std::size_t p = 0; rc == SQLITE_OK && p + 1 < key.parts.size(); ++p)
        rc = bindField(stmt, static_cast<int>(p) + 4, layout_->decl().fields[static_cast<std::size_t>(key.parts[p].field)],
                       buffer_);
    // The number comes back as one row; the second step must finish the statement.
    if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        number = sqlite3_column_int64(stmt, 0);
        rc = sqlite3_step(stmt);
    }
    if (int code = connection_->endStep(stmt, rc, declaration().name)) return code;
    return 0;
}

int File::saveReserved() {
    // The record keeps the reserved number whatever the buffer holds there now.
    putNumber(buffer_, numberedField(*layout_), reservedNumber_);
    // A failing insert returns before the release, so reservedNumber_ stays set and add() can be
    // retried under the same number.
    int code = connection_->atomically([&] {
        if (int failed = insert(false)) return failed;
        return releaseReservation();
    });
    if (code == 0) clearError();
    return code;
}

int File::releaseReservation() {
    sqlite3_stmt* stmt = statement(Slot::Release, layout_->releaseSql());
    if (!stmt) return errorCode();
    sqlite3_bind_int64(stmt, 1, reservedNumber_);
    sqlite3_bind_int64(stmt, 2, ownProcessId());
    sqlite3_bind_int64(stmt, 3, static_cast<sqlite3_int64>(connection_->serial()));
    int rc = sqlite3_step(stmt);
    if (int code = connection_->endStep(stmt, rc, declaration().name)) return code;
    // Cleared only after the release has succeeded.
    reservedNumber_ = 0;
    return 0;
}

int File::dropStaleReservations() {
    // Only a file that has stale reservations waits for the write.
    sqlite3_stmt* stale = statement(Slot::Stale, layout_->staleSql());
    if (!stale) return errorCode();
    // The stale probe's SQLITE_DONE means no stale rows, so the purge write is skipped.
    int rc = sqlite3_step(stale);
    sqlite3_reset(stale);
    if (rc == SQLITE_DONE) return 0;
    if (rc != SQLITE_ROW) return connection_->report(rc, declaration().name);
    sqlite3_stmt* purge = statement(Slot::Purge, layout_->purgeSql());
    if (!purge) return errorCode();
    rc = sqlite3_step(purge);
    if (int code = connection_->endStep(purge, rc, declaration().name)) return code;
    return 0;
}

int File::cancelReserve() {
    if (int code = checkOpen()) return code;
    if (!reservedNumber_) {
        setError(errors::recordNotAvailable, declaration().name);
        return errors::recordNotAvailable;
    }
    if (int code = connection_->withoutSync([&] { return releaseReservation(); })) return code;
    clearError();
    return 0;
}

long long File::records() {
    // Errors also give 0, the same as an empty file; the thread's error tells them apart.
    if (checkOpen()) return 0;
    sqlite3_stmt* stmt = statement(Slot::Count, layout_->countSql());
    if (!stmt) return 0;
    int rc = sqlite3_step(stmt);
    long long count = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    if (rc != SQLITE_ROW) {
        (void)connection_->endStep(stmt, rc, declaration().name);
        return 0;
    }
    sqlite3_reset(stmt);
    clearError();
    return count;
}

// A row count times the record size, not bytes on disk; for example, 120 rows of a 256-byte record
// give 30720.
long long File::fileSize() { return records() * declaration().recordSize; }

}  // namespace krv
