/*
 * Runs the count window. It lists the rows from buildCountRows, takes a count for the selected row
 * from the entry below the list, and on OK turns the counts into adjustments through
 * createCountAdjustments. rows_ is the one copy of the rows: the list reads it through listRows_,
 * and the small edit windows get a row through countRowInEdit and hand it back by runOnRow.
 * Sorting by a heading reorders rows_ itself and selects the first row again. Closing with counts
 * not yet turned into adjustments asks first, unless the adjustments were just created.
 */
#include "transactions/counts/enter_inventory_count.h"

#include <array>
#include <string>
#include <vector>

#include "frame/failed_read_warning.h"
#include "frame/form/form.h"
#include "frame/place_control.h"
#include "frame/wait_cursor.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "transactions/counts/count_adjustments.h"
#include "transactions/counts/count_list_rows.h"
#include "transactions/counts/count_value_entry.h"
#include "transactions/counts/edit_inventory_count.h"
#include "transactions/counts/edit_unit_cost.h"
#include "transactions/lines/transaction_rights.h"

namespace krv {
namespace {

using namespace form;

// One list column: its header text, width, alignment side and display picture.
struct CountColumn {
    const char* header;
    int width;
    char side;
    const char* picture;
};

// The list's columns; the six text columns after the mark sort the rows by a header click.
constexpr std::array<CountColumn, CountListRows::columns> countColumns{{
    {"", 8, 'C', "@s1"},
    {"Item ID", 60, 'L', "@s15"},
    {"Description", 120, 'L', "@s60"},
    {"Location", 45, 'L', "@s10"},
    {"Area", 40, 'L', "@s10"},
    {"Category", 60, 'L', "@s30"},
    {"Unit", 30, 'L', "@s8"},
    {"Current", 55, 'R', "@n-14.4"},
    {"Count", 55, 'R', "@n-14.4"},
    {"Adjustment", 55, 'R', "@n-14.4b"},
}};
// Headings are numbered from 1, so 2 is Item ID and 7 is Unit, the six that sort.
constexpr int firstSortColumn = 2;
constexpr int lastSortColumn = 7;
constexpr std::size_t firstQuantityColumn = 7;   // 0-based: Current, Count, Adjustment

class EnterInventoryCountWindow : public DeclaredForm {
public:
    using WindowManager::Run;

    // The progress bar is added here, placed under the list and hidden until adjustments are being
    // created. Enter on the count entry raises an alert, and TakeEvent turns that into an accept.
    EnterInventoryCountWindow() : DeclaredForm(declaration()) {
        list_ = control("?LIST");
        progress_ = form().add(ui::ControlType::Progress, "?PERCENTCOMPLETE");
        placeControl(form(), progress_, 4, 250, 552, 8);
        form().control(progress_).hide = true;
        form().control(control("?LOC:QUANTITYEDIT")).alerts.alert(ui::key::enter);
    }

    void Opening() override {
        CountRows built = buildCountRows();
        // A failed read is warned of, and the window is withdrawn with no rows shown.
        if (warnOfFailedRead(built.read)) {
            withdraw();
            return;
        }
        rows_ = std::move(built.rows);
        // The notice about omitted items shows only when buildCountRows dropped a place.
        form().control(control("?OMITPROMPT")).hide = !built.omitted;
        selectRow(1);
    }

    Level TakeEvent() override {
        const ui::Event& e = event();
        if (e.control == list_ && e.code == ui::EventCode::NewSelection) {
            showSelectedCount();
        } else if (e.control == list_ && e.code == ui::EventCode::HeaderPressed) {
            if (e.modifiers & ui::key::shift)
                sortBy(0, false);   // Shift+click: back to item, location, area
            else
                sortByHeader(form().list(list_).mouseDownColumn);
            return Level::Notify;
        } else if (e.control == list_ && e.code == ui::EventCode::Accepted) {
            changeRow();   // a double click on a row
            return Level::Notify;
        } else if (e.control == control("?LOC:QUANTITYEDIT") && e.code == ui::EventCode::AlertKey &&
                   e.key == ui::key::enter) {
            form().post(ui::EventCode::Accepted, e.control);   // Enter takes the count as Tab would
            return Level::Notify;
        }
        return DeclaredForm::TakeEvent();
    }

    Level TakeAccepted() override {
        const int c = accepted();
        // A count is taken only with a row selected, and a refused value leaves the selection
        // where it is.
        if (c == control("?LOC:QUANTITYEDIT") && selected() > 0) {
            if (!countValueAccepted(*this, c, "The count", quantityEdit_, shownCount_)) return Level::Notify;
            takeCount();
            return Level::Notify;
        }
        return DeclaredForm::TakeAccepted();
    }

    Level TakeCloseEvent() override {
        // The confirm returns 2 for its second button, Yes; any other answer keeps the window
        // open. done_ skips the question once every change has become an adjustment.
        if (!done_ && anyCountChanged(rows_) &&
            ui::message("Current quantities have been added for one|or more items for which adjustment entries "
                        "have|not yet been created.  If you close this window|now, these entries will be lost.  Are "
                        "you sure|you want to close the window and lose these|entries?",
                        "Confirm Losing Entries", ui::MessageIcon::Question, "&No|&Yes") != 2) {
            form().keepOpen();
            return Level::Notify;
        }
        return DeclaredForm::TakeCloseEvent();
    }

private:
    FormSpec declaration() {
        return {
            .procedure = "EnterInventoryCount",
            .caption = "Create Adjustments from Physical Inventory Count",
            .size = {0, 0, 560, 290},
            .uses = {AccessINMaster, AccessINItem, AccessINTicket, AccessINTkDet, AccessSystems, AccessUserLog},
            .parts = {
                rowsList("?LIST", listRows_, listFormat()).striped().at(4, 4, 552, 220),
                prompt("?PROMPT2", "Physical Count").at(4, 230, 60, 10),
                entry("?LOC:QUANTITYEDIT", quantityEdit_, "", "@n-14.4").at(66, 230, 60, 12),
                button("?OK", "OK", [this] { createAdjustments(); }).at(410, 270, 45, 14),
                prompt("?OMITPROMPT", "Items with unposted adjustments have been omitted from list.").at(130, 230, 230, 10),
                button("?CHANGE", "Change", [this] { changeRow(); }).at(360, 270, 45, 14),
                prompt("?PROMPT3", "* No unit cost has been entered for this additive adjustment.").at(4, 262, 230, 10),
                check("?PROMPTFORCOST", promptForCost_, "Prompt for Unit Cost").at(4, 274, 100, 10),
                button("?CANCEL", "&Cancel", [this] { form().post(ui::EventCode::CloseWindow); }).at(460, 270, 45, 14),
            }};
    }

    // The columns, the three quantities under the group heading "Quantity".
    static std::string listFormat() {
        std::string format;
        for (std::size_t n = 0; n < countColumns.size(); ++n) {
            Column column;
            column.header = countColumns[n].header;
            column.width = countColumns[n].width;
            column.side = countColumns[n].side;
            column.picture = countColumns[n].picture;
            // The group opens before column 7 (0-based) and is closed after the last column.
            if (n == firstQuantityColumn) format += "[";
            format += column.format();
        }
        return format + "]|~Quantity~C";
    }

    int selected() { return form().list(list_).selected; }

    void selectRow(int row) {
        // Clamps to the last row, and gives 0, meaning no selection, when there are no rows.
        form().list(list_).selected = rows_.empty() ? 0 : std::min(row, static_cast<int>(rows_.size()));
        showSelectedCount();
    }

    void showSelectedCount() {
        // The entry and the last accepted value both start from the selected row's count, so a
        // refused entry returns to it.
        if (selected() > 0) quantityEdit_ = shownCount_ = rows_[selected() - 1].newQuantity;
        form().display();
    }

    // The count typed for the selected row; the unit cost of an addition asked for when the
    // user wants to be; then on to the next row.
    void takeCount() {
        CountRow& row = rows_[selected() - 1];
        enterCount(row, quantityEdit_);
        // The unit cost window opens only for an addition without a cost, with the prompt box
        // ticked. The mark is set after it, so a cost typed there clears the "*".
        if (row.adjustment.sign() > 0 && row.unitCost.isZero() && promptForCost_ != 0) runOnRow(row, EditUnitCost);
        markRow(row);
        // Past the last row the selection stays on the last one, because selectRow clamps it.
        selectRow(selected() + 1);
        form().select(control("?LOC:QUANTITYEDIT"));
    }

    void changeRow() {
        if (selected() == 0) return;
        runOnRow(rows_[selected() - 1], EditInventoryCount);
        showSelectedCount();
        form().select(control("?LOC:QUANTITYEDIT"));
    }

    static void runOnRow(CountRow& row, void (*window)()) {
        // The row goes to countRowInEdit, the window runs until it closes, and the row is copied
        // back in every case. A window that was not completed leaves countRowInEdit as it was, so
        // the row comes back unchanged.
        countRowInEdit() = row;
        window();
        row = countRowInEdit();
    }

    // A click on a sortable heading sorts by it, ascending and then descending; elsewhere
    // on the heading row it only selects the first row.
    void sortByHeader(int column) {
        // A click on the heading already sorted ascending sorts it descending. Every other click
        // on a sortable heading sorts ascending.
        if (column >= firstSortColumn && column <= lastSortColumn)
            sortBy(column, sortColumn_ == column && !sortDescending_);
        selectRow(1);
    }

    // Sorts by the heading `column` (0: the rows' own order) and marks that heading.
    void sortBy(int column, bool descending) {
        sortColumn_ = column;
        sortDescending_ = descending;
        // Heading 2 maps to CountOrder::Item and heading 7 to Unit; heading 4, Location, gives
        // order 2, CountOrder::Location. Column 0 means the rows' own order, by item.
        const int order = column == 0 ? 0 : column - firstSortColumn;
        sortCountRows(rows_, static_cast<CountOrder>(order), descending);
        for (int c = firstSortColumn; c <= lastSortColumn; ++c) {
            // countColumns is 0-based, so heading c takes its plain text from entry c - 1. The
            // sorted heading gains "[+]" or "[-]".
            const std::string plain = countColumns[static_cast<std::size_t>(c - 1)].header;
            form().list(list_).setHeader(c, c == column ? plain + (descending ? "[-]" : "[+]") : plain);
        }
        selectRow(1);
    }

    void createAdjustments() {
        if (!changeAllowed(UserRight::Transactions, adjustmentFile)) return;
        if (auto question = missingCostQuestion(rows_)) {
            // Yes (1) returns to the window so the user can enter the missing costs; No goes on
            // without them.
            if (ui::message(question->text, question->title, ui::MessageIcon::Question, "&Yes|&No") == 1) return;
        }
        // Checked after the cost question, which never arises when no count has changed, since
        // only rows with an adjustment are listed there.
        if (!anyCountChanged(rows_)) {
            ui::message("Inventory Adjustments cannot be created until physical|quantities are entered for one or "
                        "more items displayed|in the list.",
                        "Unable to Create Adjustments");
            return;
        }
        // Only the second button, Yes, goes on.
        if (ui::message("A batch of Inventory Adjustments will now be created|from the entries made on this screen.  "
                        "The values now|displayed in this window will be reset to zero, so make|certain you are ready "
                        "to proceed before confirming.||Proceed with Creation of Adjustments?",
                        "Confirm Adjustment Creation", ui::MessageIcon::Question, "&No|&Yes") != 2)
            return;
        form().control(progress_).hide = false;
        const CountCreation made = [&] {
            WaitCursor waiting;
            return createCountAdjustments(rows_, [&](std::size_t done) {
                // The percentage of rows examined: 50 of 200 rows gives 25. anyCountChanged has
                // passed, so rows_ is not empty here.
                form().control(progress_).progress = static_cast<long>(done * 100 / rows_.size());
            });
        }();
        form().control(progress_).hide = true;
        // The count entry is cleared whatever the outcome.
        quantityEdit_ = 0;
        if (warnOfFailedRead(made.read)) return;  // nothing was written; the rows stay as counted
        if (!made.problems.empty()) {
            // The rows not turned into adjustments stay, counted, for the user to see.
            std::string text;
            // The messages are joined with "||" between them.
            for (const std::string& problem : made.problems) text += (text.empty() ? "" : "||") + problem;
            ui::message(text, "Adjustments Not Created", ui::MessageIcon::Exclamation);
            selectRow(1);
            return;
        }
        ui::message("The batch of adjustments has been created and is now|ready for proof listing and posting.",
                    "Process Complete");
        // done_ lets the close posted next skip the question about losing entries.
        done_ = true;
        form().post(ui::EventCode::CloseWindow);
    }

    std::vector<CountRow> rows_;
    CountListRows listRows_{rows_};
    Decimal quantityEdit_;
    Decimal shownCount_;
    long promptForCost_ = 1;
    bool done_ = false;
    int list_ = 0;
    int progress_ = 0;
    int sortColumn_ = 0;
    bool sortDescending_ = false;
};

}  // namespace
}  // namespace krv

void EnterInventoryCount() {
    krv::EnterInventoryCountWindow procedure;
    procedure.Run();
}
