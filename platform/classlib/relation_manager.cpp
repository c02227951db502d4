/*
 * Keeps a file's relations to child files and carries out deletes through them inside a
 * transaction. The relate callback declares relations on the first call to relations(). collect
 * walks the relations depth-first, skipping managers already seen, to give Open, Close, Covers and
 * Delete the whole related set. Delete runs the declared delete checks, then applies each
 * relation's rule to the linked child rows: restrict, cascade recursively, or clear the links. It
 * then deletes the record itself. Any failure abandons a transaction that Delete began and puts
 * the parent buffer back.
 */
#include "platform/classlib/relation_manager.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/classlib/error_class.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/data/abandon_transaction.h"
#include "platform/runtime/data/read_status.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/ui/dialogs.h"

namespace krv {
namespace {

// Seconds a delete waits for other writers before it gives up.
constexpr int transactionWaitSeconds = 10;

const FieldDecl& fieldOf(const File& file, std::string_view name) {
    for (const FieldDecl& f : file.declaration().fields)
        if (f.name == name) return f;
    // A name not declared in the file throws logic_error.
    throw std::logic_error("no field " + std::string(name) + " in " + std::string(file.declaration().name));
}

std::string_view bytesOf(const File& file, const FieldDecl& f) {
    // A view straight into the file's buffer; it sees later changes to that buffer.
    return {reinterpret_cast<const char*>(file.buffer() + f.offset), f.size};
}

// One linked field: the child's field and the parent's field or fixed text it equals.
struct Link {
    const FieldDecl* child;
    const FieldDecl* parent;   // null for a fixed text
    // Used only when parent is null, as the fixed text the child field must equal.
    std::string_view value;
};

// Strings compare without their trailing blanks; other fields by their bytes.
bool linked(const File& parent, const File& child, const Link& link) {
    std::string_view own = bytesOf(child, *link.child);
    // A fixed text compares with both sides clipped, so "A " equals "A".
    if (!link.parent) return clippedView(own) == clippedView(link.value);
    std::string_view theirs = bytesOf(parent, *link.parent);
    if (link.child->type == FieldType::String && link.parent->type == FieldType::String)
        return clippedView(own) == clippedView(theirs);
    // Any pair that is not two strings compares raw bytes, so fields of different sizes never
    // match.
    return own == theirs;
}

// Puts the linked value into the child's buffer.
void copyLink(const File& parent, File& child, const Link& link) {
    std::uint8_t* target = child.buffer() + link.child->offset;
    const std::uint32_t size = link.child->size;
    // Text is blank-padded or cut to the child's size: "AB" into a 4-byte field gives "AB  ", and
    // "ABCDEF" gives "ABCD".
    if (!link.parent || (link.parent->type == FieldType::String && link.child->type == FieldType::String)) {
        std::string_view from = link.parent ? bytesOf(parent, *link.parent) : link.value;
        std::memset(target, ' ', size);
        std::memcpy(target, from.data(), std::min<std::size_t>(from.size(), size));
    } else if (link.parent->type == link.child->type && link.parent->size == size) {
        std::memcpy(target, parent.buffer() + link.parent->offset, size);
    } else {
        throw std::logic_error("linked fields of different types");
    }
}

// Blanks one field the way clearing a record does.
void blankField(File& file, const FieldDecl& f) {
    // Clears the whole record to learn this field's blank bytes, then puts the rest back, so only
    // this field changes, to whatever clear() sets for it.
    const std::uint32_t size = file.declaration().recordSize;
    std::vector<std::uint8_t> kept(file.buffer(), file.buffer() + size);
    file.clear();
    std::vector<std::uint8_t> blank(file.buffer() + f.offset, file.buffer() + f.offset + f.size);
    std::memcpy(file.buffer(), kept.data(), size);
    std::memcpy(file.buffer() + f.offset, blank.data(), f.size);
}

}  // namespace

RelationManager::RelationManager(FileManager& me, void (*relate)(RelationManager&)) : me_(me), relate_(relate) {}

const std::vector<RelationManager::Relation>& RelationManager::relations() {
    // exchange nulls relate_ before the call, so a relations() call made while relate runs, or a
    // walk that comes back here, does not run it again.
    if (relate_) std::exchange(relate_, nullptr)(*this);
    return relations_;
}

void RelationManager::AddRelation(RelationManager& child, DeleteRule onDelete, std::vector<FieldLink> links,
                                  std::optional<KeyRef> key) {
    relations_.push_back({&child, onDelete, std::move(links), key});
}

void RelationManager::AddDeleteCheck(std::string title, std::function<std::string(ReadStatus&)> refusal) {
    checks_.push_back({std::move(title), std::move(refusal)});
}

std::optional<RelationManager::Refusal> RelationManager::refusal() {
    relations();   // the checks are declared with the relations
    // Checks may move the buffer, so it is saved and put back for the caller.
    const std::vector<std::uint8_t> record = me_.SaveBuffer();
    std::optional<Refusal> refused;
    for (const DeleteCheck& check : checks_) {
        ReadStatus read;
        // The first check that gives a reason, or whose read failed, stops the loop; later checks
        // do not run.
        if (std::string why = check.refusal(read); !why.empty() || read.failed()) {
            refused = Refusal{check.title, std::move(why), read};
            break;
        }
    }
    me_.RestoreBuffer(record);
    return refused;
}

void RelationManager::collect(std::vector<RelationManager*>& all) {
    // A manager already visited stops the walk, so cyclic relations end and each file appears
    // once.
    if (std::find(all.begin(), all.end(), this) != all.end()) return;
    all.push_back(this);
    for (const Relation& r : relations()) r.child->collect(all);
}

bool RelationManager::Covers(const FileManager& file) {
    std::vector<RelationManager*> all;
    collect(all);
    return std::any_of(all.begin(), all.end(), [&](RelationManager* r) { return &r->Me() == &file; });
}

Level RelationManager::Open(bool related) {
    std::vector<RelationManager*> all;
    if (related) collect(all);
    else all.push_back(this);
    // Files are opened in collect order, this file first, then children depth-first.
    for (RelationManager* r : all) r->Me().Open();
    return Level::Benign;
}

Level RelationManager::Close(bool related) {
    std::vector<RelationManager*> all;
    if (related) collect(all);
    else all.push_back(this);
    for (RelationManager* r : all) r->Me().Close();
    return Level::Benign;
}

Level RelationManager::Delete(bool ask) {
    ErrorClass& errors = me_.Errors();
    // Any answer but OK cancels before any file is touched.
    if (ask && errors.Throw(Msg::ConfirmDelete) != ui::button::ok) return Level::Cancel;
    std::vector<RelationManager*> all;
    collect(all);
    for (RelationManager* r : all)
        if (Level rc = r->Me().UseFile(); rc != Level::Benign) return rc;

    // Joins a transaction already running; only a transaction begun here is committed or abandoned
    // here.
    const bool own = !transactionActive();
    // The transaction names only this file and waits up to transactionWaitSeconds for other
    // writers.
    if (own && beginTransaction(transactionWaitSeconds, {&me_.file()}) != errors::noError) {
        errors.ThrowMessage(Msg::TransactionFrame, "Delete", me_.name());
        return Level::Fatal;
    }
    // Saved because the checks and the rules read other rows through the buffers.
    const std::vector<std::uint8_t> record = me_.SaveBuffer();
    const std::optional<Refusal> refused = refusal();
    // A refusal whose read failed is Fatal and one with a reason is Notify; without a refusal, the
    // rules on the child rows run.
    Level rc = refused ? (refused->read.failed() ? Level::Fatal : Level::Notify) : deleteDependants();
    if (rc == Level::Benign) {
        // Puts back the record the caller had, so it is the one deleted.
        me_.RestoreBuffer(record);
        if (me_.TryDeleteRecord() != Level::Benign) {
            errors.ThrowFile(Msg::DeleteFailed, me_.name());
            rc = Level::Fatal;
        }
    }
    if (rc != Level::Benign) {
        if (own) abandonTransaction();
        me_.RestoreBuffer(record);
        // Restrict and write failures were already reported by the rules; here only refusals are
        // told: a failed read as a file error, a reason in a message box.
        if (refused && refused->read.failed()) {
            errors.ThrowFailedRead(refused->read);
        } else if (refused) {
            ui::message(refused->text, refused->title, ui::MessageIcon::Exclamation);
        }
        return rc;
    }
    // A failed commit is reported and abandoned, and Fatal is returned.
    if (own && commitTransaction() != errors::noError) {
        errors.ThrowMessage(Msg::TransactionFrame, "Delete", me_.name());
        abandonTransaction();
        return Level::Fatal;
    }
    return Level::Benign;
}

Level RelationManager::deleteDependants() {
    // Relations run in the order declared, and the first result other than Benign stops the rest.
    for (const Relation& relation : relations())
        if (Level rc = applyRule(relation); rc != Level::Benign) return rc;
    return Level::Benign;
}

Level RelationManager::applyRule(const Relation& relation) {
    FileManager& childManager = relation.child->Me();
    File& parent = me_.file();
    File& child = childManager.file();
    ErrorClass& errors = me_.Errors();
    std::vector<Link> links;
    // Child fields are looked up in the child's declaration and parent fields in the parent's; an
    // empty parent name makes the link a fixed text.
    for (const FieldLink& link : relation.links)
        links.push_back({&fieldOf(child, link.childField),
                         link.parentField.empty() ? nullptr : &fieldOf(parent, link.parentField), link.value});
    const std::vector<std::uint8_t> record = me_.SaveBuffer();
    const std::optional<KeyRef>& key = relation.key;
    auto matches = [&] {
        return std::all_of(links.begin(), links.end(), [&](const Link& l) { return linked(parent, child, l); });
    };
    // Reads the next linked row, from the start of the range each time, since the rule
    // takes every row it finds out of the range. Benign with a row, Notify without.
    auto nextLinked = [&]() -> Level {
        me_.RestoreBuffer(record);
        // With a key, the child buffer is primed with the linked values and positioned there, so
        // only the first row from that position is checked; a row that does not match ends the
        // range.
        if (key) {
            child.clear();
            for (const Link& l : links) copyLink(parent, child, l);
            if (ReadStatus positioned; !positioned.took(child.set(*key))) return Level::Fatal;
            int code = child.next();
            if (code == errors::recordNotAvailable) return Level::Notify;
            if (code != errors::noError) return Level::Fatal;
            return matches() ? Level::Benign : Level::Notify;
        }
        // Without a key, the whole child file is read from its start until a row matches.
        if (ReadStatus positioned; !positioned.took(child.set())) return Level::Fatal;
        for (;;) {
            int code = child.next();
            if (code == errors::recordNotAvailable) return Level::Notify;
            if (code != errors::noError) return Level::Fatal;
            if (matches()) return Level::Benign;
        }
    };

    for (;;) {
        Level found = nextLinked();
        // Notify means no linked row is left, which ends the loop normally.
        if (found == Level::Notify) break;
        if (found != Level::Benign) {
            errors.ThrowFile(Msg::RecordRetrievalError, childManager.name());
            return Level::Fatal;
        }
        switch (relation.onDelete) {
        // Any linked child row blocks the delete; Notify makes Delete abandon and return without a
        // Fatal.
        case DeleteRule::Restrict:
            errors.ThrowFile(Msg::RestrictDelete, childManager.name());
            return Level::Notify;
        case DeleteRule::Cascade: {
            // The child row is saved because its own rules move the child buffer, and it is put
            // back so that the right row is deleted.
            const std::vector<std::uint8_t> row = childManager.SaveBuffer();
            if (Level rc = relation.child->deleteDependants(); rc != Level::Benign) return rc;
            childManager.RestoreBuffer(row);
            if (childManager.TryDeleteRecord() != Level::Benign) {
                errors.ThrowFile(Msg::DeleteFailed, childManager.name());
                return Level::Fatal;
            }
            break;
        }
        case DeleteRule::Clear:
            // Blanks every linked child field, fixed-text links included, and rewrites the row, so
            // the next read from the start no longer finds it.
            for (const Link& l : links) blankField(child, *l.child);
            if (childManager.TryUpdate() != Level::Benign) {
                errors.ThrowFile(Msg::PutFailed, childManager.name());
                return Level::Fatal;
            }
            break;
        }
    }
    // Puts the parent record back after the last read.
    me_.RestoreBuffer(record);
    return Level::Benign;
}

}  // namespace krv
