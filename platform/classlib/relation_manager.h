#pragma once
// The relation manager of one data file on one thread: opens the file together with the
// files related to it, and deletes a record together with what depends on it, all in one
// transaction.
//
// A relation links rows of a child file to the record by their fields: each child field
// equals a field of the parent, or a fixed text (Notes rows of an item have FileName
// "INMaster" and EntityID equal to the item's ItemID). Deleting the parent applies the relation's rule to every
// linked child row: Cascade deletes it (and what depends on it in turn), Restrict refuses
// the whole delete while one exists, Clear blanks the child's link fields. A file may also
// state checks of its own that refuse a delete (an item still in stock), made inside the
// same transaction, so that nothing another user writes meanwhile slips between the check
// and the delete. Any failure rolls back every step.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/classlib/file_manager.h"
#include "platform/runtime/data/read_status.h"

namespace krv {

enum class DeleteRule { Cascade, Restrict, Clear };

struct FieldLink {
    std::string_view childField;    // a field of the child's file ("EntityID")
    std::string_view parentField;   // the parent's field it equals ("ItemID"); blank: `value`
    std::string_view value = {};    // the fixed text of a string field
};

class RelationManager {
public:
    // `relate` declares the file's relations (AddRelation); it runs on first use, so that
    // managers made per thread may name each other in any order.
    explicit RelationManager(FileManager& me, void (*relate)(RelationManager&) = nullptr);
    virtual ~RelationManager() = default;
    RelationManager(const RelationManager&) = delete;
    RelationManager& operator=(const RelationManager&) = delete;

    FileManager& Me() const { return me_; }

    // Declares that rows of `child` hang on this file's record through `links`. `key` is a
    // key of the child whose leading fields are the linked ones, read from the lowest
    // values of its other fields to find the rows; without one the child is read in file
    // order.
    void AddRelation(RelationManager& child, DeleteRule onDelete, std::vector<FieldLink> links,
                     std::optional<KeyRef> key = std::nullopt);

    // A check made inside the delete's transaction before any row goes: `refusal` says why the
    // record in the buffer may not be deleted, blank when it may. A refusal ends the delete
    // with nothing changed and is shown titled `title` once the transaction is over; so does a
    // read of the check that failed (kept in its ReadStatus), shown by the record retrieval
    // warning instead.
    void AddDeleteCheck(std::string title, std::function<std::string(ReadStatus&)> refusal);

    // Whether `file` is this manager's file or one related to it below.
    bool Covers(const FileManager& file);

    // Opens the file, and with `related` every file related to it (children, and theirs).
    virtual Level Open(bool related = true);
    virtual Level Close(bool related = true);

    // Deletes the row read last into the buffer with its dependants. `ask` first asks the
    // user to confirm; Cancel when refused. Benign when deleted, Notify when a rule refused
    // (reported) and Fatal when a step failed (reported, everything rolled back). Inside a
    // transaction the caller began, the steps join it and the caller ends it.
    virtual Level Delete(bool ask = false);

    struct Relation {
        RelationManager* child;
        DeleteRule onDelete;
        std::vector<FieldLink> links;
        std::optional<KeyRef> key;
    };
    const std::vector<Relation>& relations();

private:
    // This manager and every one related to it below, each once.
    void collect(std::vector<RelationManager*>& all);
    // Why the record in the buffer may not be deleted, by the first check that refuses it;
    // none when every check lets it go.
    struct Refusal {
        std::string title, text;
        ReadStatus read{};  // the check's read that failed
    };
    std::optional<Refusal> refusal();
    // Applies the delete rules to the rows linked to the record in the buffer.
    Level deleteDependants();
    Level applyRule(const Relation& relation);

    FileManager& me_;
    void (*relate_)(RelationManager&);
    std::vector<Relation> relations_;
    struct DeleteCheck {
        std::string title;
        std::function<std::string(ReadStatus&)> refusal;
    };
    std::vector<DeleteCheck> checks_;
};

}  // namespace krv
