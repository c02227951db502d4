/*
 * Runs a dialog that lists every INMaster item in a queue of its own and lets the user type over
 * the description and UPC cells in place. TakeEvent routes the alerted keys from the list (Enter,
 * Insert, Delete) and from the two floating entries. startEditing places an entry over a cell
 * using the list's column widths and row height. moveFrom stores the entry's value in the row and
 * moves on, while cancelEditing writes back the snapshot kept in before_. row_ and column_ name
 * the cell being edited, and column_ 0 means none, so each editing path checks or resets them.
 */
#include "items/items_edited_in_place.h"

#include <array>
#include <string>

#include "frame/failed_read_warning.h"
#include "frame/form/form.h"
#include "platform/classlib/edit_entry_class.h"
#include "platform/runtime/core/queue.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/queue_rows.h"
#include "records/file_managers.h"

namespace krv {
namespace {

using namespace form;

// One list row, copied from the INMaster buffer. rows_.buffer() of this type is also what the two
// entries are bound to in Opening.
struct ItemRow {
    FixedString<15> itemId;
    FixedString<60> description;
    Decimal upc;
};

// List columns, counted from 1 as the format counts them. startEditing picks editors_ 0 and 1 by
// subtracting descriptionColumn, so description and UPC must stay adjacent and in this order.
constexpr int idColumn = 1;
constexpr int descriptionColumn = 2;
constexpr int upcColumn = 3;
// Used to place an entry vertically: row 3 is drawn 30 units below the list's top.
constexpr int listRowHeight = 10;  // dialog units
constexpr int f5 = 116;          // taken by the list, and nothing more

class TestAdiQueueHandlerWindow : public DeclaredForm {
public:
    using WindowManager::Run;

    TestAdiQueueHandlerWindow() : DeclaredForm(smallDialog(declaration())) {
        list_ = control("?LIST1");
        // Alerted keys arrive in TakeEvent as AlertKey events on the list.
        for (int key : {ui::key::enter, f5, ui::key::del, ui::key::insert})
            form().control(list_).alerts.alert(key);
    }

    void Opening() override {
        // A failed read has already been reported by readItems, so the window withdraws.
        if (!readItems()) return withdraw();
        // Both entries edit the queue buffer itself, so updating an entry changes rows_.buffer(),
        // which rows_.put() then stores in the current row.
        editors_[0].Init(descriptionColumn, rows_.buffer().description, "@s60");
        editors_[1].Init(upcColumn, rows_.buffer().upc, "@n_30b");
        for (EditEntryClass& editor : editors_) {
            editor.CreateControl(form());
            // Every key that moves or ends editing is alerted on each entry, so moveFrom handles
            // it.
            for (int key : {ui::key::up, ui::key::down, ui::key::left, ui::key::right, ui::key::enter, ui::key::tab,
                            ui::key::shiftTab, ui::key::esc})
                form().control(editor.control()).alerts.alert(key);
        }
        // Selects the first row, or nothing when the list is empty.
        form().list(list_).selected = rows_.records() == 0 ? 0 : 1;
    }

    Level TakeEvent() override {
        const ui::Event& e = event();
        const int editor = editorAt(e.control);
        // An alerted key on an entry is always consumed here.
        if (editor >= 0 && e.code == ui::EventCode::AlertKey) {
            moveFrom(e.key);
            return Level::Notify;
        }
        // A selection or accept on any control other than the entries cancels the edit in
        // progress; events with control 0 are left alone.
        if (column_ != 0 && editor < 0 && e.control != 0 &&
            (e.code == ui::EventCode::Selected || e.code == ui::EventCode::Accepted ||
             e.code == ui::EventCode::NewSelection))
            cancelEditing();   // a click elsewhere while editing
        if (e.control == list_ && e.code == ui::EventCode::AlertKey) {
            // Enter edits the last clicked column of the selected row; clicking the id column
            // lands on the description instead.
            if (e.key == ui::key::enter) startEditing(selected(), form().list(list_).mouseDownColumn, true);
            else if (e.key == ui::key::insert) insertRow();
            else if (e.key == ui::key::del) deleteRow();
            return Level::Notify;
        }
        // Opens the same edit as Enter does.
        if (e.control == list_ && e.code == ui::EventCode::Accepted) {   // a double click
            startEditing(selected(), form().list(list_).mouseDownColumn, true);
            return Level::Notify;
        }
        return DeclaredForm::TakeEvent();
    }

    Level Kill() override {
        // The queue belongs to this window alone and is freed on every close.
        rows_.free();
        return DeclaredForm::Kill();
    }

private:
    FormSpec declaration() {
        return {.procedure = "TestAdiQueueHandler",
                .caption = "Caption",
                .size = {0, 0, 380, 220},
                .uses = {RelateINMaster},
                .parts = {rowsList("?LIST1", shown_,
                                   "60L(2)|M~IQI tem ID~L(0)@s15@180L(2)|M~IQD escription~L(0)@s60@"
                                   "120L(2)|M~UPC~L(1)@n_30b@")
                              .at(4, 4, 372, 200)}};
    }

    // Every item in id order; false after a failed read (told).
    bool readItems() {
        rows_.free();
        ReadStatus read;
        // Walks from the first key on. A read failure stops the loop and is held in read, and it
        // is reported after the partial list has been built.
        if (read.took(AccessINMaster.SetKeyStart(INMasterRecord::KeyItemID)))
            while (read.took(AccessINMaster.TryNext())) rows_.add(ItemRow{INM.ItemID, INM.Description, INM.UPC.get()});
        // The queue is sorted by id after loading, whatever order the key walk gave.
        rows_.sort({ascending(&ItemRow::itemId)});
        return !warnOfFailedRead(read);
    }

    int selected() { return form().list(list_).selected; }
    int rowCount() const { return static_cast<int>(rows_.records()); }

    // Gives the index in editors_ of the entry with this control number, or -1; 0 returns -1
    // before the search.
    int editorAt(int control) const {
        if (control == 0) return -1;
        for (std::size_t n = 0; n < editors_.size(); ++n)
            if (editors_[n].control() == control) return static_cast<int>(n);
        return -1;
    }

    // Editing `row` in `column`; the id column is passed over in the direction of travel, and
    // a column off either side ends editing.
    void startEditing(int row, int column, bool forward) {
        // Rows outside 1..rowCount are ignored, which also covers an empty list where selected()
        // is 0.
        if (row < 1 || row > rowCount()) return;
        // For example, Left from description goes to column 1 backward, becomes 0 and ends
        // editing, while a click on the id column moves forward to description.
        if (column <= idColumn) column = forward ? descriptionColumn : 0;
        if (column < descriptionColumn || column > upcColumn) return endEditing();
        // The Esc snapshot is taken only when the row changes or editing starts afresh. Moving
        // between the cells of one row therefore keeps the row as it was before its first cell was
        // edited.
        if (row != row_ || column_ == 0) {
            rows_.get(static_cast<std::size_t>(row));
            before_ = rows_.buffer();
        }
        // Both entries are hidden before one is shown, so at most one is visible.
        hideEditor();
        row_ = row;
        column_ = column;
        form().list(list_).selected = row;
        EditEntryClass& editor = editors_[static_cast<std::size_t>(column - descriptionColumn)];
        int x = form().control(list_).x;
        const auto& columns = form().list(list_).format().columns;
        // The entry's left edge is the list's x plus the widths of the columns before it: for UPC
        // with the declared format that is x + 60 + 180.
        for (int c = 1; c < column; ++c) x += columns[static_cast<std::size_t>(c - 1)].width;
        editor.Show(form(), x, form().control(list_).y + listRowHeight * row,
                    columns[static_cast<std::size_t>(column - 1)].width);
        form().select(editor.control());
    }

    // The entry's value goes into the row, then the key moves the editing on.
    void moveFrom(int key) {
        // Esc drops the entry's value and puts the snapshot back.
        if (key == ui::key::esc) return cancelEditing();
        // The entry's text goes into the buffer and the buffer into the current row before any
        // move, so whatever was typed is kept.
        form().update(editors_[static_cast<std::size_t>(column_ - descriptionColumn)].control());
        rows_.put();
        switch (key) {
        case ui::key::left:
        case ui::key::shiftTab: return startEditing(row_, column_ - 1, false);
        case ui::key::right: return startEditing(row_, column_ + 1, true);
        case ui::key::tab:
            if (column_ < upcColumn) return startEditing(row_, column_ + 1, true);
            // Tab past UPC wraps to the next row's description; on the last row it ends editing.
            return row_ < rowCount() ? startEditing(row_ + 1, descriptionColumn, true) : endEditing();
        case ui::key::enter: return row_ < rowCount() ? startEditing(row_ + 1, column_, true) : endEditing();
        // Up on the first row ends editing rather than moving.
        case ui::key::up: return row_ > 1 ? startEditing(row_ - 1, column_, true) : endEditing();
        case ui::key::down: return row_ < rowCount() ? startEditing(row_ + 1, column_, true) : endEditing();
        default: return;
        }
    }

    void cancelEditing() {
        if (column_ == 0) return;
        // Writes the snapshot over the current queue record, undoing every cell edited in this
        // row.
        rows_.buffer() = before_;
        rows_.put();
        endEditing();
    }

    void endEditing() {
        hideEditor();
        column_ = 0;
        // Focus returns to the list, which is redrawn with the stored values.
        form().select(list_);
        form().display();
    }

    void hideEditor() {
        for (EditEntryClass& editor : editors_) editor.Hide(form());
    }

    // An empty row after the current one, edited at once.
    void insertRow() {
        // A blank buffer makes the new row start empty rather than as a copy of the current one.
        rows_.buffer() = ItemRow{};
        // The row goes in after the selected one; with nothing selected, selected() is 0 and it
        // goes in at position 1.
        rows_.add(static_cast<std::size_t>(selected()) + 1);
        // Resetting row_ makes startEditing load the new row and take it as the Esc snapshot, so
        // Esc leaves an empty row in place.
        row_ = 0;
        startEditing(static_cast<int>(rows_.pointer()), descriptionColumn, true);
    }

    void deleteRow() {
        if (selected() < 1) return;
        rows_.remove(static_cast<std::size_t>(selected()));
        // The selection stays on the same position, or moves to the new last row when the last row
        // was removed; it is 0 once the list is empty.
        form().list(list_).selected = std::min(selected(), rowCount());
        form().display();
    }

    Queue<ItemRow> rows_;   // the items as the window shows them
    // The list's view of rows_, with one field per column in the format's order.
    ui::QueueRows<ItemRow> shown_{rows_, {ui::field(&ItemRow::itemId), ui::field(&ItemRow::description),
                                          ui::field(&ItemRow::upc)}};
    std::array<EditEntryClass, 2> editors_;   // Description and UPC
    ItemRow before_;                          // the row being edited as it was
    int list_ = 0;
    // The row of the current or last edit. startEditing compares it with the requested row to
    // decide whether to take a new snapshot.
    int row_ = 0;
    int column_ = 0;   // the column being edited; 0: none
};

}  // namespace
}  // namespace krv

// Builds the window and runs it.
void TestAdiQueueHandler() {
    krv::TestAdiQueueHandlerWindow procedure;
    procedure.Run();
}
