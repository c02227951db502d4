/*
 * Provides the item form's notes panel: a browse of Notes rows whose file name is INMaster and
 * whose entity is the current item id, with buttons to insert, change, delete, print and tag
 * notes. Tags are record ids held in the shared GLO.TAGQUE2 queue. beforeRow reads the queue to
 * mark each row, and the queue is emptied when ItemNotes is built and when it is destroyed. Space
 * on the list and a click in the tag column are both turned into an accepted press of the Tag
 * button, so both go through toggleTag.
 */
#include "items/item_notes.h"

#include <algorithm>

#include "frame/failed_read_warning.h"
#include "frame/wait_cursor.h"
#include "items/owner_id_check.h"
#include "platform/runtime/ui/keys.h"
#include "records/file_managers.h"
#include "suite/krvmisc.h"

namespace krv {
namespace {

using namespace form;

constexpr std::string_view notesFile = "INMaster";
constexpr const char* listName = "?LIST:5";
constexpr const char* tagButton = "?DASTAG";
constexpr int tagColumn = 1;
constexpr int untaggedIcon = 1;
constexpr int taggedIcon = 2;

void setOwner() {
    GLO.JOBFIELD = notesFile;
    GLO.REPORTFILTER = INM.ItemID;
}

// Adds `recordId` to the tags in ascending order, or removes it when it is there.
void toggle(std::int32_t recordId) {
    GLO.TAGQUE2.locked([&](auto& queue) {
        const auto& rows = queue.rows();
        // Binary search assumes the rows are sorted by ID, and queue positions count from 1. With
        // rows 3,7,9, toggling 7 finds index 1 and removes position 2. Toggling 5 also finds index
        // 1 and inserts at position 2, giving 3,5,7,9.
        const auto at = std::lower_bound(rows.begin(), rows.end(), recordId,
                                         [](const TagQueueRow& row, std::int32_t id) { return row.ID < id; });
        const std::size_t position = static_cast<std::size_t>(at - rows.begin()) + 1;
        if (at != rows.end() && at->ID == recordId) {
            queue.remove(position);
        } else {
            queue.buffer().ID = recordId;
            queue.add(position);
        }
    });
}

// The record ids of the item's notes, in key order; a failed read is kept in `read`.
std::vector<std::int32_t> itemNoteIds(ReadStatus& read) {
    std::vector<std::int32_t> ids;
    // The NOTE buffer is saved and restored, so scanning the item's notes does not disturb the row
    // the browse holds.
    const NotesRecord held = NOTE;
    NOTE.FileName = notesFile;
    NOTE.EntityID = INM.ItemID;
    // A failed SetKey leaves ids empty. The scan stops at the first row whose file name or entity
    // differs from this item's.
    if (read.took(AccessNotes.SetKey(NotesRecord::KeyEntityID)))
        while (read.took(AccessNotes.TryNext()) && NOTE.FileName == notesFile && NOTE.EntityID == INM.ItemID)
            ids.push_back(static_cast<std::int32_t>(NOTE.RecordID.get()));
    NOTE = held;
    return ids;
}

}  // namespace

void clearNoteTags() { GLO.TAGQUE2.free(); }

bool noteTagged(std::int32_t recordId) {
    bool tagged = false;
    GLO.TAGQUE2.locked([&](auto& queue) {
        // A linear scan, so the result does not depend on the queue's order.
        tagged = std::any_of(queue.rows().begin(), queue.rows().end(),
                             [recordId](const TagQueueRow& row) { return row.ID == recordId; });
    });
    return tagged;
}

// Starting with an empty queue keeps tags left from before this window off this item's notes.
ItemNotes::ItemNotes(DeclaredForm& window) : window_(window) { clearNoteTags(); }

ItemNotes::~ItemNotes() { clearNoteTags(); }

std::vector<Part> ItemNotes::parts() {
    std::vector<Part> parts;
    parts.push_back(groupBox("?NOTESGROUP", "Notes").at(286, 124, 178, 130));
    parts.push_back(list(listName, RelateNotes)
                        .at(290, 162, 170, 74)
                        .column(tagMark_, "", 10, "@s1")
                        .aligned('L')
                        .icon([this] { return tagMark_ == "*" ? taggedIcon : untaggedIcon; })
                        .column(&NotesRecord::Date, "Date", 38, "@d1")
                        .column(&NotesRecord::Heading, "Heading", 69, "@s20")
                        .resizable()
                        .column(&NotesRecord::Note, "Note", 1020, "@s255")
                        .resizable()
                        .icons({"~Checkoff.ico", "~Checkon.ico"})
                        .sort(NotesRecord::KeyEntityID)
                        .range(&NotesRecord::FileName, std::string(notesFile))
                        .range(&NotesRecord::EntityID, &INMasterRecord::ItemID)
                        .sortHeaders()
                        .beforeRow([this] { tagMark_ = noteTagged(static_cast<std::int32_t>(NOTE.RecordID.get())) ? "*" : ""; }));
    parts.push_back(sendTo("?SENDTO:5", [] { return "Notes for Inventory Item (" + INM.ItemID.clipped() + ") " + INM.Description.str(); })
                        .tip("Send List Contents to ...")
                        .at(290, 238, 24, 12));
    parts.push_back(button("?INSERT:5", "&Insert", [this] { edit(Request::Insert); }).at(316, 238, 34, 12));
    parts.push_back(button("?CHANGE:5", "&Change", [this] { edit(Request::Change); }).at(352, 238, 34, 12));
    parts.push_back(button("?DELETE:5", "&Delete", [this] { edit(Request::Delete); }).at(388, 238, 34, 12));
    parts.push_back(button("?PRINTNOTES", "Print", [this] { print(); }).at(424, 238, 36, 12));
    parts.push_back(button(tagButton, "&Tag", [this] { toggleTag(); }).at(290, 136, 50, 12));
    parts.push_back(button("?DASTAGALL", "Tag &all", [this] { tagAll(); }).at(350, 136, 50, 12));
    parts.push_back(button("?DASUNTAGALL", "&Untag all", [this] { untagAll(); }).at(410, 136, 50, 12));
    parts.push_back(endGroupBox());
    return parts;
}

// Space becomes an alert key on the list, so event() receives it as PreAlertKey and AlertKey
// events.
void ItemNotes::opened() { window_.form().control(window_.control(listName)).alerts.alert(ui::key::space); }

bool ItemNotes::event(const ui::Event& event) {
    const int list = window_.control(listName);
    if (event.control != list) return false;
    // The pre-alert space is claimed here, and the alert that follows is turned into a Tag press.
    if (event.code == ui::EventCode::PreAlertKey && event.key == ui::key::space) return true;
    if (event.code == ui::EventCode::AlertKey && event.key == ui::key::space) {
        window_.form().post(ui::EventCode::Accepted, window_.control(tagButton));
        return true;
    }
    ui::ListBox& box = window_.form().list(list);
    // A mouseDownRow above 0 means a row was clicked; only a click in the tag column toggles.
    if (event.code == ui::EventCode::NewSelection && box.mouseDownRow > 0 && box.mouseDownColumn == tagColumn) {
        window_.form().post(ui::EventCode::Accepted, window_.control(tagButton));
        box.mouseDownColumn = tagColumn + 1;   // moving on with the keys does not tag again
    }
    return false;
}

void ItemNotes::edit(Request request) {
    // A window opened only for viewing never edits notes.
    if (window_.request == Request::View) return;
    DeclaredBrowse& notes = window_.browse(listName);
    if (request == Request::Insert) {
        window_.form().update();
        // update() comes first so itemIdGiven sees an id typed into the form.
        if (!itemIdGiven()) return;
        setOwner();
    } else if (notes.UpdateViewRecord() != Level::Benign) {
        return;
    }
    // The list is refreshed from the buffer only when the note form completes.
    if (window_.Run(noteForm, request) == Response::Completed) notes.ResetFromBuffer();
}

void ItemNotes::print() {
    window_.form().update();
    setOwner();
    // setOwner runs first, so this call starts with the file name and item id already in GLO.
    LIMITPRINTNOTES();
}

void ItemNotes::toggleTag() {
    window_.form().update();
    DeclaredBrowse& notes = window_.browse(listName);
    if (notes.UpdateViewRecord() != Level::Benign) return;
    // The id comes from the highlighted row just read into NOTE, so the row the user sees is the
    // one tagged or untagged.
    toggle(static_cast<std::int32_t>(NOTE.RecordID.get()));
    notes.ResetFromBuffer();
}

void ItemNotes::tagAll() {
    untagAll();
    ReadStatus read;
    const std::vector<std::int32_t> ids = itemNoteIds(read);
    if (warnOfFailedRead(read)) return;  // no notes tagged rather than some
    GLO.TAGQUE2.locked([&](auto& queue) {
        // Ids go in the order itemNoteIds returns them, into the queue that untagAll has just
        // emptied.
        for (std::int32_t id : ids) queue.add(TagQueueRow{id});
    });
    refreshKeepingRow();
}

void ItemNotes::untagAll() {
    clearNoteTags();
    refreshKeepingRow();
}

void ItemNotes::refreshKeepingRow() {
    WaitCursor waiting;
    ui::ListBox& box = window_.form().list(window_.control(listName));
    // Moving the remembered click column off the tag column stops the re-sort's new selection from
    // counting as a tag click.
    box.mouseDownColumn = tagColumn + 1;
    const int row = window_.browse(listName).selectedRow();
    // ResetSort redraws the rows, so beforeRow recomputes every tag mark; the selected row is then
    // restored when there was one.
    window_.browse(listName).ResetSort();
    if (row > 0) window_.browse(listName).selectRow(row);
}

}  // namespace krv
