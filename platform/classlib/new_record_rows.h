#pragma once
// The rows written while a form adds a new record (its areas, notes, prices, ...), so that
// giving the new record up takes them along. A form that adds a record collects from when
// it primes the record until it is saved (keep) or given up (discard); rows are collected
// only for the form's file and the files related to it. Forms nest: a form opened from an
// adding form (a note of the new location) collects its own rows, and when it keeps them
// the enclosing form collects them in turn, so that they go if the outer record is given up.
//
//     NewRecordRows rows;
//     rows.begin(RelateINLoc);           // as the form primes a new location
//     ...                                // areas and notes added through their file managers
//     saved ? rows.keep() : rows.discard();
#include <cstdint>
#include <vector>

namespace krv {

class FileManager;
class RelationManager;

class NewRecordRows {
public:
    NewRecordRows() = default;
    ~NewRecordRows();
    NewRecordRows(const NewRecordRows&) = delete;
    NewRecordRows& operator=(const NewRecordRows&) = delete;

    // Starts collecting on the calling thread for `owner` and the files related to it.
    void begin(RelationManager& owner);
    bool collecting() const { return owner_ != nullptr; }
    // No row has been collected (or they were kept or discarded).
    bool empty() const { return rows_.empty(); }
    // The record was saved: its rows stay (an enclosing form collects them).
    void keep();
    // The record was given up: deletes the collected rows still there, newest first. A row
    // that cannot be deleted is reported and the others still go.
    void discard();

    // Called by a file manager after it added the row in its buffer.
    static void noteAdded(FileManager& file);

private:
    struct Row {
        FileManager* file;
        std::vector<std::uint8_t> record;
    };
    void add(FileManager& file, std::vector<std::uint8_t> record);
    void end();

    RelationManager* owner_ = nullptr;
    NewRecordRows* enclosing_ = nullptr;
    std::vector<Row> rows_;
};

}  // namespace krv
