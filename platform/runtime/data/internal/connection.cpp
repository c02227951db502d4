#include "platform/runtime/data/internal/connection.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/private_files.h"
#include "platform/runtime/core/runtime_notice.h"
#include "platform/runtime/core/table_writes.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/data/internal/collations.h"
#include "platform/runtime/data/internal/layout_record.h"
#include "platform/runtime/data/internal/reindex_mark.h"
#include "platform/runtime/data/internal/reservations.h"
#include "platform/runtime/data/internal/snapshot_group.h"
#include "platform/runtime/data/internal/untouched_open.h"

namespace krv {
namespace {

constexpr std::int64_t busyPollMs = 5;

// Each connection keeps up to 64 MB of pages and maps up to databaseMapBytes() of the file
// for its reads.
constexpr int autoCheckpointPages = 1000;   // SQLite's own default
constexpr const char* setupSql =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "PRAGMA cache_size=-65536;"
    "PRAGMA temp_store=MEMORY;";
// A write transaction reads through the page cache, not the map. SQLite drops a
// connection's map whenever another connection has committed, and in a write transaction
// it copies every page it reads from the map; each page a transaction touches then costs a
// page fault, and a transaction over large indexes touches many more pages of a large file
// than of a small one. Read from the file, the same pages cost a fifth.
constexpr const char* mapOffSql = "PRAGMA mmap_size=0";

// A database is marked as a company's (its application id, "KRVN") as the last step of
// making it, and when it is first opened as one (a company made before the mark gets it
// then). A creation never replaces a marked database.
constexpr std::int64_t companyMark = 0x4B52564E;
constexpr const char* markSql = "PRAGMA application_id=1263687246";

// The value of a one-row, one-column statement; false when it could not be read.
bool readNumber(sqlite3* db, const std::string& sql, std::int64_t& value) {
    sqlite3_stmt* stmt = nullptr;
    bool read = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK;
    const int rc = read ? sqlite3_step(stmt) : SQLITE_ERROR;
    read = rc == SQLITE_ROW || rc == SQLITE_DONE;
    value = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return read;
}

// Whether any table of `db` holds a row; false when the tables could not be read.
bool holdsAnyRow(sqlite3* db, bool& any) {
    std::vector<std::string> tables;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    int rc = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return false;
    any = false;
    for (const std::string& table : tables) {
        std::string quoted = "\"";
        for (char c : table) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        std::int64_t found = 0;
        if (!readNumber(db, "SELECT EXISTS (SELECT 1 FROM " + quoted + "\")", found)) return false;
        if ((any = found != 0)) return true;
    }
    return true;
}

// Whether `db` is another program's: it has tables, and none that this system made. A
// table of this system's is known by the company's own records of it, not by a name or a
// column another program may use too: the reservations with the table name and number every
// version has given them, or a table the layout record names whose every column the record
// names too (a table that lost a column is still the company's, damaged). False when the
// schema could not be read.
bool anotherProgramsTables(sqlite3* db, bool& foreign) {
    const std::string reservations(reservationTable);
    const std::string layouts(layoutRecordTable);
    std::int64_t recorded = 0;
    if (!readNumber(
            db, "SELECT count(*) = 2 FROM pragma_table_info('" + layouts + "') WHERE name IN ('TableName', 'Columns')",
            recorded))
        return false;
    const std::string inLayoutRecord =
        recorded == 0 ? std::string()
                      : " OR EXISTS (SELECT 1 FROM " + layouts +
                            " l WHERE l.TableName = s.name AND NOT EXISTS (SELECT 1 FROM pragma_table_info(s.name) c "
                            "WHERE instr(' ' || l.Columns || ' ', ' ' || c.name || ' ') = 0))";
    std::int64_t found = 0;
    if (!readNumber(db,
                    "SELECT EXISTS (SELECT 1 FROM sqlite_schema WHERE type = 'table') AND NOT EXISTS (SELECT 1 FROM "
                    "sqlite_schema s WHERE s.type = 'table' AND ((s.name = '" +
                        reservations +
                        "' AND (SELECT count(*) FROM pragma_table_info(s.name) WHERE name IN ('TableName', "
                        "'Number')) = 2)" +
                        inLayoutRecord + "))",
                    found))
        return false;
    foreign = found != 0;
    return true;
}

// Refuses what is at `path` unless it may be opened in `mode`: a missing database unless
// it is to be made, and an empty file always (SQLite would take it for a new database).
bool acceptable(const std::string& path, Connection::Mode mode) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        if (mode == Connection::Mode::Create && !std::filesystem::exists(path, ec)) return true;
        setErrorText(errors::fileNotFound, errorTextFor(errors::fileNotFound) + ": no company database " + path, path);
        return false;
    }
    if (size == 0) {
        setDriverError(SQLITE_NOTADB, "the company database " + path + " is an empty file, not a company's data",
                       path);
        return false;
    }
    return true;
}

// The keys of `layout` whose indexes `schema` (name: statement) holds in another form than
// the layout makes them.
std::vector<std::size_t> staleKeys(const TableLayout& layout, const std::map<std::string, std::string>& schema) {
    std::vector<std::size_t> stale;
    for (std::size_t k = 0; k < layout.keys().size(); ++k) {
        const auto found = schema.find(layout.indexName(k));
        if (found != schema.end() && found->second != layout.indexSql(k)) stale.push_back(k);
    }
    return stale;
}

// Tells once in the process what `text` says of the database at `path`.
void tellOnce(const std::string& path, const std::string& text) {
    static std::mutex mutex;
    static std::set<std::string> told;
    {
        std::lock_guard lock(mutex);
        if (!told.insert(path + '\n' + text).second) return;
    }
    tellRuntimeNotice(text);
}

}  // namespace

std::unique_ptr<Connection> Connection::open(const std::string& path, Mode mode) {
    if (!acceptable(path, mode)) return nullptr;
    std::string notMade;   // the database is the owner's alone, and so are its journals, which take its mode
    if (mode == Mode::Create && !makePrivateFile(path, notMade)) {
        setDriverError(errno, notMade, path);
        return nullptr;
    }
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        setDriverError(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), path);
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // Double quotes name columns only, never texts.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    std::unique_ptr<Connection> connection(new Connection(db, path));
    sqlite3_busy_handler(db, &Connection::onBusy, connection.get());
    connection->countWrites();
    // A new database gets its first table before it turns to WAL, so that its file holds it.
    if ((rc = registerCollations(db)) != SQLITE_OK || (rc = registerReservationFunctions(db)) != SQLITE_OK ||
        (mode == Mode::Create && (rc = connection->execute(reservationTableSql().c_str())) != SQLITE_OK) ||
        (rc = connection->execute(setupSql)) != SQLITE_OK ||
        (rc = connection->execute(connection->mapOnSql_.c_str())) != SQLITE_OK ||
        (rc = connection->markCompany(mode)) != SQLITE_OK) {
        connection->report(rc, path);
        return nullptr;
    }
    return connection;
}

int Connection::markCompany(Mode mode) {
    std::int64_t mark = 0;
    if (mode == Mode::Existing && readNumber(db_, "PRAGMA application_id", mark) && mark == companyMark)
        return SQLITE_OK;
    const int rc = execute(markSql);
    // A company opened while another station writes is marked at a later opening; only the
    // creation needs its mark now.
    return mode == Mode::Create ? rc : SQLITE_OK;
}

int Connection::everACompany(const std::string& path, bool& company) {
    company = false;
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) == 0 && !ec) return 0;  // what a killed creation left
    const UntouchedDatabase database(path);
    sqlite3* db = database.db();
    int rc = database.result();
    std::int64_t mark = 0;
    bool any = true, foreign = false;
    if (rc == SQLITE_OK && (!readNumber(db, "PRAGMA application_id", mark) ||
                            (mark != companyMark && (!holdsAnyRow(db, any) || !anotherProgramsTables(db, foreign)))))
        rc = sqlite3_errcode(db) != SQLITE_OK ? sqlite3_extended_errcode(db) : SQLITE_ERROR;
    if (rc != SQLITE_OK) {
        setDriverError(rc, database.result() != SQLITE_OK ? database.reason() : sqlite3_errmsg(db), path);
        return errors::fileSystemError;
    }
    company = mark == companyMark || any;
    if (mark != companyMark && foreign) {
        setDriverError(SQLITE_NOTADB,
                       "the database " + path + " holds another program's data, not a company's; it is left as it is",
                       path);
        return errors::fileSystemError;
    }
    return 0;
}

Connection::Connection(sqlite3* db, std::string path)
    : db_(db), path_(std::move(path)), mapOnSql_("PRAGMA mmap_size=" + std::to_string(databaseMapBytes())) {
    static std::atomic<std::uint64_t> opened{0};
    serial_ = ++opened;
    connectionOpened(serial_);
}

Connection::~Connection() {
    detachFiles();
    endRead();
    if (inTransaction_) execute("ROLLBACK");
    if (reserved_) releaseReservations();
    connectionClosed(serial_);
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_finalize(dataVersion_);
    sqlite3_close_v2(db_);
}

void Connection::detachFiles() {
    std::vector<File*> open(files_.begin(), files_.end());
    for (File* file : open) file->detach();
    files_.clear();
}

// The tables a write transaction changed are counted once it has committed (in WAL mode the
// WAL hook runs then, the write lock released), so that a reader the count wakes sees the
// rows. The hook takes over the automatic checkpoint, which it does itself.
void Connection::countWrites() {
    sqlite3_update_hook(
        db_,
        [](void* self, int, const char*, const char* table, sqlite3_int64) {
            static_cast<Connection*>(self)->written_.insert(table);
        },
        this);
    sqlite3_rollback_hook(db_, [](void* self) { static_cast<Connection*>(self)->written_.clear(); }, this);
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3* db, const char* database, int pages) {
            auto* connection = static_cast<Connection*>(self);
            for (const std::string& table : connection->written_) noteTableWritten(table);
            connection->written_.clear();
            if (pages >= autoCheckpointPages) sqlite3_wal_checkpoint_v2(db, database, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            return SQLITE_OK;
        },
        this);
}

int Connection::onBusy(void* self, int attempts) {
    auto* connection = static_cast<Connection*>(self);
    Clock& c = clock();
    if (attempts == 0) {
        connection->busySince_ = c.milliseconds();
        connection->toldReindexWait_ = false;
        connection->reindexSeen_ = false;
    }
    if (c.milliseconds() - connection->busySince_ >= connection->busyWaitMs_) {
        // Behind another station's re-index the wait goes on until it is done, then waits
        // its whole time again for the write it queued behind: a re-index that ended since
        // the last look (its lock perhaps let go just after this attempt failed) is no reason
        // to give up.
        const std::string reindexing = ReindexMark::underWay(connection->path_);
        if (reindexing.empty() && !std::exchange(connection->reindexSeen_, false)) return 0;
        if (!reindexing.empty()) {
            connection->reindexSeen_ = true;
            if (!std::exchange(connection->toldReindexWait_, true))
                tellRuntimeNotice("Another station is re-indexing " + reindexing +
                                  " in the present key order, once for a company made by an earlier version; "
                                  "waiting until it is done.");
        }
        connection->busySince_ = c.milliseconds();
    }
    c.sleepFor(busyPollMs);
    return 1;
}

int Connection::execute(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

void Connection::releaseReservations() {
    // Best effort while closing: what is left behind is stale and dropped at the next open.
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "DELETE FROM " + std::string(reservationTable) + " WHERE Process = ?1 AND Connection = ?2";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_int64(stmt, 1, ownProcessId());
        sqlite3_bind_int64(stmt, 2, static_cast<sqlite3_int64>(serial_));
        sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
}

void Connection::beforeStep(sqlite3_stmt* stmt) {
    if (inTransaction_) return;
    if (!sqlite3_stmt_readonly(stmt)) {
        endRead();
        return;
    }
    if (holdingReads_) {
        // Without a read transaction the read runs on its own, as it would have anyway.
        if (!inReadBurst_) (void)(snapshot_ ? snapshot_->beginTogether(*this) : beginRead() >= 0);
        return;
    }
    if (inReadBurst_) {
        if (++burstReads_ < readBurstRows && clock().milliseconds() - burstStartMs_ < readBurstMs) return;
        endRead();
    }
    // Without a burst the read runs on its own, as it would have anyway.
    if (execute("BEGIN") != SQLITE_OK) return;
    inReadBurst_ = true;
    burstReads_ = 0;
    burstStartMs_ = clock().milliseconds();
}

void Connection::endReadBurst() {
    if (!holdingReads_) endRead();
}

void Connection::endRead() {
    if (!inReadBurst_) return;
    inReadBurst_ = false;
    // Only reads ran in it, so giving it up loses nothing when it cannot be ended plainly.
    if (execute("COMMIT") != SQLITE_OK) execute("ROLLBACK");
}

void Connection::holdReads(std::shared_ptr<SnapshotGroup> group) {
    endRead();  // the held reads begin at a moment of their own
    holdingReads_ = true;
    snapshot_ = std::move(group);
}

void Connection::releaseReads() {
    holdingReads_ = false;
    snapshot_.reset();
    endRead();
}

std::int64_t Connection::beginRead() {
    endRead();
    if (execute("BEGIN") != SQLITE_OK) return -1;
    inReadBurst_ = true;
    ++readsBegun_;
    // A first read takes the moment the transaction reads at; until then it has none.
    const std::int64_t version = dataVersion();
    if (version < 0) endRead();
    return version;
}

std::int64_t Connection::dataVersion() {
    if (!dataVersion_ && sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &dataVersion_, nullptr) != SQLITE_OK)
        return -1;
    const std::int64_t version = sqlite3_step(dataVersion_) == SQLITE_ROW ? sqlite3_column_int64(dataVersion_, 0) : -1;
    sqlite3_reset(dataVersion_);
    return version;
}

int Connection::report(int rc, std::string_view fileName, std::string_view message) const {
    int primary = rc & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        setError(errors::fileIsLocked, fileName);
        return errors::fileIsLocked;
    }
    // A statement reset (or another call) since the failure leaves the connection saying "not
    // an error": the failure is then told by its code's own text.
    if (message.empty()) message = sqlite3_errcode(db_) != SQLITE_OK ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    setDriverError(rc, message, fileName);
    return errors::fileSystemError;
}

int Connection::endStep(sqlite3_stmt* stmt, int rc, std::string_view fileName) const {
    const int code = rc == SQLITE_ROW || rc == SQLITE_DONE || rc == SQLITE_OK ? 0 : report(rc, fileName);
    sqlite3_reset(stmt);
    return code;
}

int Connection::reportUnsoundRow(std::string_view fileName, const char* reason) const {
    setDriverError(SQLITE_CORRUPT, reason, fileName);
    return errors::fileSystemError;
}

sqlite3_stmt* Connection::statement(const std::string& sql, std::string_view fileName) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) return found->second;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                                nullptr);
    if (rc != SQLITE_OK) {
        report(rc, fileName);
        return nullptr;
    }
    statements_.emplace(sql, stmt);
    return stmt;
}

std::optional<Connection::TableColumns> Connection::tableColumns(const TableLayout& layout,
                                                                 const std::map<std::string, std::string>& schema) {
    const std::string fileName(layout.decl().name);
    TableColumns columns;
    columns.tableThere = schema.count(fileName) > 0;
    if (!columns.tableThere) return columns;
    columns.present = names("SELECT name FROM pragma_table_info(?1)", fileName);
    if (columns.present.empty()) return std::nullopt;  // the error is set
    if (schema.count(std::string(layoutRecordTable))) {
        const std::set<std::string> record = names(layoutRecordQuery().c_str(), fileName);
        if (record.empty() && errorCode() != 0) return std::nullopt;
        if (!record.empty()) columns.recorded = recordedColumns(*record.begin());
    }
    columns.missing = layout.missingColumns(columns.present, columns.recorded);
    return columns;
}

bool Connection::TableColumns::recordCurrent() const {
    return tableThere && missing.added.empty() &&
           std::includes(recorded.begin(), recorded.end(), present.begin(), present.end());
}

std::set<std::string> Connection::TableColumns::toRecord(const TableLayout& layout) const {
    std::set<std::string> columns = recorded;
    columns.insert(present.begin(), present.end());
    if (!tableThere) {
        for (const std::string& name : layout.columnNames()) columns.insert(name);
    }
    for (const TableLayout::AddedColumn& column : missing.added) columns.insert(column.name);
    return columns;
}

bool Connection::refuseLostColumns(const TableLayout& layout, const std::vector<std::string>& lost) {
    std::string named;
    for (const std::string& name : lost) named += (named.empty() ? "" : ", ") + name;
    const std::string fileName(layout.decl().name);
    setErrorText(errors::invalidRecordDeclaration,
                 errorTextFor(errors::invalidRecordDeclaration) + ": the table " + fileName + " lacks the column" +
                     (lost.size() > 1 ? "s " : " ") + named +
                     " that its layout holds; the company's data is damaged and is left as it is",
                 fileName);
    return false;
}

bool Connection::ensureTable(const TableLayout& layout) {
    if (tables_.count(&layout)) return true;
    const std::string fileName(layout.decl().name);
    if (!layout.problem().empty()) {
        setErrorText(errors::invalidRecordDeclaration,
                     errorTextFor(errors::invalidRecordDeclaration) + ": " + layout.problem(), fileName);
        return false;
    }
    // Only a missing table, column, index or layout record needs a write; opening an
    // existing file never waits for other writers.
    const std::map<std::string, std::string> present = schemaOf(layout);
    if (present.empty() && errorCode() != 0) return false;
    const std::optional<TableColumns> columns = tableColumns(layout, present);
    if (!columns) return false;
    if (!columns->missing.lost.empty()) return refuseLostColumns(layout, columns->missing.lost);
    bool complete =
        columns->recordCurrent() && (layout.autoNumberKey() < 0 || present.count(std::string(reservationTable)));
    for (std::size_t k = 0; k < layout.keys().size(); ++k) complete = complete && present.count(layout.indexName(k));
    complete = complete && rebuildableKeys(layout, present).empty();
    if (!complete) {
        endRead();
        const bool own = !inTransaction_;
        int rc = own ? execute("BEGIN IMMEDIATE") : SQLITE_OK;
        std::optional<ReindexMark> reindexing;  // held until the keys are built and committed
        // Another station may have made or grown the table, or built its keys anew,
        // meanwhile: the schema as the write sees it.
        std::optional<TableColumns> now;
        bool lost = false;
        if (rc == SQLITE_OK) {
            const std::map<std::string, std::string> schema = schemaOf(layout);
            if (schema.empty() && errorCode() != 0) rc = SQLITE_ERROR;
            if (rc == SQLITE_OK && !(now = tableColumns(layout, schema))) rc = SQLITE_ERROR;
            lost = now && !now->missing.lost.empty();
            const std::vector<std::size_t> rebuilt =
                rc == SQLITE_OK && !lost ? rebuildableKeys(layout, schema) : std::vector<std::size_t>{};
            if (!rebuilt.empty()) {
                reindexing.emplace(path_, fileName);
                tellRuntimeNotice("Re-indexing " + fileName +
                                  " in the present key order, once for a company made by an earlier version; other "
                                  "stations wait until it is done.");
            }
            for (std::size_t k : rebuilt) {
                if (rc == SQLITE_OK) rc = execute(("DROP INDEX " + quoteName(layout.indexName(k))).c_str());
            }
        }
        if (lost) {
            if (own) execute("ROLLBACK");
            return refuseLostColumns(layout, now->missing.lost);
        }
        if (now) {
            for (const TableLayout::AddedColumn& column : now->missing.added) {
                if (rc == SQLITE_OK) rc = execute(column.sql.c_str());
            }
        }
        for (const std::string& sql : layout.createStatements()) {
            if (rc == SQLITE_OK) rc = execute(sql.c_str());
        }
        if (rc == SQLITE_OK) rc = execute(layoutRecordTableSql().c_str());
        if (rc == SQLITE_OK) rc = execute(layoutRecordSql(fileName, now->toRecord(layout)).c_str());
        if (own && rc == SQLITE_OK) rc = execute("COMMIT");
        // What the driver said, taken before the rollback, which leaves the connection without it.
        const std::string reason = rc != SQLITE_OK && sqlite3_errcode(db_) != SQLITE_OK ? sqlite3_errmsg(db_) : "";
        if (own && rc != SQLITE_OK) execute("ROLLBACK");
        if (rc != SQLITE_OK) {
            report(rc, fileName, reason);
            return false;
        }
    }
    tables_.insert(&layout);
    return true;
}

std::vector<std::size_t> Connection::rebuildableKeys(const TableLayout& layout,
                                                     const std::map<std::string, std::string>& schema) {
    std::vector<std::size_t> keys = staleKeys(layout, schema);
    std::erase_if(keys, [&](std::size_t k) {
        if (!layout.keys()[k].decl->unique) return false;
        sqlite3_stmt* stmt = nullptr;
        std::string collisions;
        if (sqlite3_prepare_v2(db_, layout.collisionSql(k).c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
            collisions = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        if (collisions.empty()) return false;  // a failure to look shows again when the index is built
        tellOnce(path_, std::string(layout.decl().name) + ": the key " + std::string(layout.keys()[k].decl->name) +
                            " keeps its earlier order, as it cannot tell apart the ids " + collisions +
                            " in the present one; change all but one of each, and the key is built anew when the "
                            "file is next opened.");
        return true;
    });
    return keys;
}

std::uint64_t& Connection::tableChanges(std::string_view table) {
    auto found = tableChanges_.find(table);
    if (found == tableChanges_.end()) found = tableChanges_.emplace(std::string(table), 0).first;
    return found->second;
}

std::map<std::string, std::string> Connection::schemaOf(const TableLayout& layout) {
    return rows(("SELECT name, sql FROM sqlite_schema WHERE tbl_name IN (?1, '" + std::string(reservationTable) +
                 "', '" + std::string(layoutRecordTable) + "')")
                    .c_str(),
                layout.decl().name);
}

bool Connection::tableSound(std::string_view table) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT quick_check FROM pragma_quick_check(?1)", -1, &stmt, nullptr);
    bool sound = false;
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, table.data(), static_cast<int>(table.size()), SQLITE_STATIC);
        rc = sqlite3_step(stmt);
        const auto* first = rc == SQLITE_ROW ? sqlite3_column_text(stmt, 0) : nullptr;
        sound = first && std::string_view(reinterpret_cast<const char*>(first)) == "ok";
    }
    sqlite3_finalize(stmt);
    return sound;
}

std::set<std::string> Connection::names(const char* sql, std::string_view argument) {
    std::set<std::string> found;
    for (auto& [name, second] : rows(sql, argument)) found.insert(name);
    return found;
}

std::map<std::string, std::string> Connection::rows(const char* sql, std::string_view argument) {
    std::map<std::string, std::string> found;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, argument.data(), static_cast<int>(argument.size()), SQLITE_STATIC);
        const bool paired = sqlite3_column_count(stmt) > 1;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* second = paired ? sqlite3_column_text(stmt, 1) : nullptr;
            found.emplace(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                          second ? reinterpret_cast<const char*>(second) : "");
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        report(rc, argument);
    } else {
        clearError();
    }
    return found;
}

int Connection::begin(std::int64_t waitMs) {
    if (inTransaction_) {
        setError(errors::logoutAlreadyActive);
        return errors::logoutAlreadyActive;
    }
    endRead();
    std::int64_t saved = busyWaitMs_;
    busyWaitMs_ = waitMs;
    execute(mapOffSql);
    int rc = execute("BEGIN IMMEDIATE");
    busyWaitMs_ = saved;
    if (rc != SQLITE_OK) {
        execute(mapOnSql_.c_str());
        return report(rc);
    }
    inTransaction_ = true;
    clearError();
    return 0;
}

int Connection::commit() {
    if (!inTransaction_) {
        setError(errors::noLogoutActive);
        return errors::noLogoutActive;
    }
    if (int rc = execute("COMMIT"); rc != SQLITE_OK) return report(rc);
    inTransaction_ = false;
    execute(mapOnSql_.c_str());
    clearError();
    return 0;
}

int Connection::rollback() {
    if (!inTransaction_) {
        setError(errors::noLogoutActive);
        return errors::noLogoutActive;
    }
    int rc = execute("ROLLBACK");
    inTransaction_ = false;
    execute(mapOnSql_.c_str());
    noteChange();
    if (rc != SQLITE_OK) return report(rc);
    clearError();
    return 0;
}

int Connection::step(const std::function<int()>& steps) {
    if (!inTransaction_) {
        setError(errors::noLogoutActive);
        return errors::noLogoutActive;
    }
    if (int rc = execute("SAVEPOINT krv_step"); rc != SQLITE_OK) return report(rc);
    const int code = steps();
    if (code != 0) {
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): a copy, as the rollback changes it
        const ThreadError failure = threadError();
        const int rc = execute("ROLLBACK TO krv_step");
        noteChange();
        if (rc != SQLITE_OK) return report(rc);
        setThreadError(failure);
    }
    if (int rc = execute("RELEASE krv_step"); rc != SQLITE_OK) return report(rc);
    return code;
}

}  // namespace krv
