#include "platform/runtime/data/file.h"

#include <sqlite3.h>

#include <cstring>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/column_codec.h"
#include "platform/runtime/data/connection.h"
#include "platform/runtime/data/cursor.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/table_layout.h"

namespace krv {
namespace {

std::string fileName(const TableLayout& layout) { return std::string(layout.decl().name); }


}  // namespace

File::File(const FileDecl& (*declaration)(), void* buffer)
    : declaration_(declaration), buffer_(static_cast<std::uint8_t*>(buffer)) {}

File::~File() {
    if (connection_) connection_->detach(this);
}

void File::detach() {
    connection_ = nullptr;
    reset();
}

void File::reset() {
    statements_.clear();
    cursors_.clear();
    active_ = nullptr;
    currentRow_ = currentRevision_ = reservedRow_ = 0;
    bytesRead_ = 0;
}

int File::checkOpen() const {
    if (connection_) return 0;
    setError(errors::fileNotOpen, declaration().name);
    return errors::fileNotOpen;
}

int File::open() {
    if (connection_) {
        setError(errors::fileAlreadyOpen, declaration().name);
        return errors::fileAlreadyOpen;
    }
    Connection* connection = sessionConnection();
    if (!connection) return errorCode();
    const TableLayout& layout = TableLayout::of(declaration());
    if (!connection->ensureTable(layout)) return errorCode();
    reset();
    layout_ = &layout;
    connection_ = connection;
    connection_->attach(this);
    statements_.assign(layout.keys().size() + 5, nullptr);
    cursors_.resize(layout.keys().size() + 1);
    clearError();
    return 0;
}

int File::close() {
    if (int code = checkOpen()) return code;
    connection_->detach(this);
    detach();
    clearError();
    return 0;
}

const KeyLayout* File::keyOf(const KeyRef& key) const {
    if (&key.file() != &declaration() || key.index < 0 || key.index >= static_cast<int>(layout_->keys().size())) {
        setErrorText(errors::invalidRecordDeclaration,
                     errorTextFor(errors::invalidRecordDeclaration) + ": the key is not one of this file's",
                     declaration().name);
        return nullptr;
    }
    return &layout_->keys()[static_cast<std::size_t>(key.index)];
}

int File::bindKey(sqlite3_stmt* stmt, const KeyLayout& key) const {
    int param = 1;
    for (const KeyPart& part : key.parts) {
        if (int rc = bindField(stmt, param++, layout_->decl().fields[static_cast<std::size_t>(part.field)], buffer_)) {
            return rc;
        }
    }
    return SQLITE_OK;
}

sqlite3_stmt* File::statement(std::size_t slot, const std::string& sql) {
    sqlite3_stmt*& stmt = statements_[slot];
    if (!stmt) stmt = connection_->statement(sql, declaration().name);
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
    if (rc == SQLITE_ROW) {
        currentRow_ = readRecord(stmt, 0, *layout_, buffer_, currentRevision_);
        bytesRead_ += layout_->decl().recordSize;
        sqlite3_reset(stmt);
        clearError();
        return 0;
    }
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE) {
        setError(errors::recordNotFound, declaration().name);
        return errors::recordNotFound;
    }
    return connection_->report(rc, declaration().name);
}

Cursor& File::cursorFor(int key) {
    auto& slot = cursors_[key < 0 ? cursors_.size() - 1 : static_cast<std::size_t>(key)];
    if (!slot) {
        CursorQuery query;
        query.slots.push_back({layout_, buffer_, false});
        query.from = "FROM " + layout_->table() + " t0";
        query.fileName = fileName(*layout_);
        if (key >= 0) {
            for (const KeyPart& part : layout_->keys()[static_cast<std::size_t>(key)].parts) {
                query.order.push_back({0, part.field, part.descending, part.collation, part.nullable});
            }
        }
        query.startTerms = static_cast<int>(query.order.size());
        query.order.push_back({0, rowIdTerm, false, {}, false});
        slot = std::make_unique<Cursor>(*connection_, std::move(query));
    }
    return *slot;
}

int File::set(const KeyRef& key) {
    if (int code = checkOpen()) return code;
    if (!keyOf(key)) return errorCode();
    active_ = &cursorFor(key.index);
    active_->startFromBuffers();
    clearError();
    return 0;
}

int File::setToStart(const KeyRef& key) {
    if (int code = checkOpen()) return code;
    if (!keyOf(key)) return errorCode();
    active_ = &cursorFor(key.index);
    active_->startAtEdge();
    clearError();
    return 0;
}

int File::set() {
    if (int code = checkOpen()) return code;
    active_ = &cursorFor(-1);
    active_->startAtEdge();
    clearError();
    return 0;
}

int File::readFrom(Cursor& cursor, bool forward) {
    if (int code = cursor.advance(forward)) return code;
    currentRow_ = cursor.rowId(0);
    currentRevision_ = cursor.revision(0);
    bytesRead_ += layout_->decl().recordSize;
    clearError();
    return 0;
}

int File::next() {
    if (int code = checkOpen()) return code;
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

int File::collision(std::int64_t ownRow) {
    for (std::size_t k = 0; k < layout_->keys().size(); ++k) {
        const KeyLayout& key = layout_->keys()[k];
        if (!key.decl->unique) continue;
        sqlite3_stmt* stmt = getStatement(k);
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

int File::insert(bool forceNumber) {
    const TableLayout& layout = *layout_;
    const int autoKey = layout.autoNumberKey();
    const FieldDecl* autoField = nullptr;
    if (autoKey >= 0) {
        autoField = &layout.decl().fields[static_cast<std::size_t>(layout.keys()[static_cast<std::size_t>(autoKey)].parts.back().field)];
        if (forceNumber) std::memset(buffer_ + autoField->offset, 0, autoField->size);
        bool zero = true;
        for (std::uint32_t b = 0; b < autoField->size; ++b) zero = zero && buffer_[autoField->offset + b] == 0;
        if (!zero) autoField = nullptr;
    }
    const bool numbered = autoField != nullptr;
    const std::size_t keys = layout.keys().size();
    sqlite3_stmt* stmt = statement(keys + (numbered ? 1 : 0), layout.insertSql(numbered));
    if (!stmt) return errorCode();
    int rc = bindRecord(stmt, 1, layout, buffer_);
    std::int64_t rowid = 0;
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        rowid = sqlite3_column_int64(stmt, 0);
        if (numbered) {
            std::int64_t number = sqlite3_column_int64(stmt, 1);
            std::memcpy(buffer_ + autoField->offset, &number, autoField->size);  // little-endian, narrowed
        }
        rc = sqlite3_step(stmt);
    }
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) {
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) return collision(0);
        return connection_->report(rc, declaration().name);
    }
    connection_->noteChange();
    currentRow_ = rowid;
    currentRevision_ = 0;
    clearError();
    return 0;
}

int File::update(std::int64_t rowid, std::int64_t revision) {
    const TableLayout& layout = *layout_;
    sqlite3_stmt* stmt = statement(layout.keys().size() + 2, layout.updateSql());
    if (!stmt) return errorCode();
    const int param = layout.readColumnCount() + 1;
    int rc = bindRecord(stmt, 1, layout, buffer_);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(stmt, param, rowid);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(stmt, param + 1, revision);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) {
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) return collision(rowid);
        return connection_->report(rc, declaration().name);
    }
    if (sqlite3_changes(connection_->handle()) == 0) {
        setError(errors::recordChanged, declaration().name);
        return errors::recordChanged;
    }
    connection_->noteChange();
    currentRow_ = rowid;
    currentRevision_ = revision + 1;
    clearError();
    return 0;
}

int File::add() {
    if (int code = checkOpen()) return code;
    if (reservedRow_) {
        std::int64_t row = reservedRow_;
        int code = update(row, 0);
        if (code == 0) reservedRow_ = 0;
        return code;
    }
    return insert(false);
}

int File::put() {
    if (int code = checkOpen()) return code;
    if (!currentRow_) {
        setError(errors::recordNotAvailable, declaration().name);
        return errors::recordNotAvailable;
    }
    int code = update(currentRow_, currentRevision_);
    if (code == 0 && currentRow_ == reservedRow_) reservedRow_ = 0;
    return code;
}

int File::remove() {
    if (int code = checkOpen()) return code;
    if (!currentRow_) {
        setError(errors::recordNotAvailable, declaration().name);
        return errors::recordNotAvailable;
    }
    sqlite3_stmt* stmt = statement(layout_->keys().size() + 3, layout_->deleteSql());
    if (!stmt) return errorCode();
    sqlite3_bind_int64(stmt, 1, currentRow_);
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) return connection_->report(rc, declaration().name);
    const bool removed = sqlite3_changes(connection_->handle()) > 0;
    connection_->noteChange();
    if (currentRow_ == reservedRow_) reservedRow_ = 0;
    currentRow_ = 0;
    if (!removed) {
        setError(errors::recordNotFound, declaration().name);
        return errors::recordNotFound;
    }
    clearError();
    return 0;
}

void File::clear() {
    const FileDecl& decl = declaration();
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
    if (reservedRow_) {
        if (int code = cancelReserve()) return code;
    }
    if (int code = insert(true)) return code;
    reservedRow_ = currentRow_;
    return 0;
}

int File::cancelReserve() {
    if (int code = checkOpen()) return code;
    if (!reservedRow_) {
        setError(errors::recordNotAvailable, declaration().name);
        return errors::recordNotAvailable;
    }
    currentRow_ = reservedRow_;
    return remove();
}

long long File::records() {
    if (checkOpen()) return 0;
    sqlite3_stmt* stmt = statement(layout_->keys().size() + 4, layout_->countSql());
    if (!stmt) return 0;
    int rc = sqlite3_step(stmt);
    long long count = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    sqlite3_reset(stmt);
    if (rc != SQLITE_ROW) {
        connection_->report(rc, declaration().name);
        return 0;
    }
    clearError();
    return count;
}

long long File::fileSize() { return records() * declaration().recordSize; }

}  // namespace krv
