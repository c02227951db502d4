/*
 * Collects, per thread, the rows added while a new record is formed, in a chain of scopes. begin
 * makes a scope the innermost one and links the previous innermost as its enclosing scope; end
 * unlinks it. File managers report each added row through noteAdded, which hands a copy of the
 * buffer to the innermost scope alone. That scope keeps the row only when its relation manager
 * covers the file. keep passes the rows outward and discard deletes them.
 */
#include "platform/classlib/new_record_rows.h"

#include "platform/classlib/error_class.h"
#include "platform/classlib/file_manager.h"
#include "platform/classlib/levels.h"
#include "platform/classlib/relation_manager.h"

namespace krv {
namespace {

NewRecordRows*& innermost() {
    thread_local NewRecordRows* scope = nullptr;
    return scope;
}

}  // namespace

NewRecordRows::~NewRecordRows() {
    // A scope still collecting unlinks itself as it is destroyed.
    if (collecting()) end();
}

void NewRecordRows::begin(RelationManager& owner) {
    // Calling begin again ends the first collection and drops its rows before starting anew.
    if (collecting()) end();
    owner_ = &owner;
    rows_.clear();
    enclosing_ = innermost();
    innermost() = this;
}

void NewRecordRows::end() {
    // Scopes end in the order they began; one ended early takes the later ones with it.
    if (innermost() == this) innermost() = enclosing_;
    owner_ = nullptr;
    enclosing_ = nullptr;
}

void NewRecordRows::add(FileManager& file, std::vector<std::uint8_t> record) {
    if (owner_->Covers(file)) rows_.push_back({&file, std::move(record)});
}

void NewRecordRows::noteAdded(FileManager& file) {
    if (NewRecordRows* scope = innermost()) scope->add(file, file.SaveBuffer());
}

void NewRecordRows::keep() {
    if (!collecting()) return;
    NewRecordRows* enclosing = enclosing_;
    // The rows are moved out before end so that they can be handed on; when the enclosing scope
    // has already ended, no scope collects them and they stay in their files.
    std::vector<Row> rows = std::move(rows_);
    rows_.clear();
    end();
    if (enclosing && enclosing->collecting())
        for (Row& row : rows) enclosing->add(*row.file, std::move(row.record));
}

void NewRecordRows::discard() {
    if (!collecting()) return;
    std::vector<Row> rows = std::move(rows_);
    rows_.clear();
    end();
    // Walks backwards, so rows go in the reverse of the order they were added.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        FileManager& file = *row->file;
        // The file's current buffer is saved and put back around each delete, so the caller's
        // record in that file is left as it was.
        const std::vector<std::uint8_t> buffer = file.SaveBuffer();
        file.RestoreBuffer(row->record);
        // Found again by its number: a row edited since it was added is still the same row.
        const ReadResult found = file.TryRefetch(true);
        if (found.failed()) file.Errors().ThrowFile(Msg::RecordRetrievalError, file.name());
        // A row no longer found is skipped without a message; a failed read or a failed delete is
        // reported and the loop goes on.
        if (found.found() && file.TryDeleteRecord() != Level::Benign)
            file.Errors().ThrowFile(Msg::DeleteFailed, file.name());
        file.RestoreBuffer(buffer);
    }
}

}  // namespace krv
