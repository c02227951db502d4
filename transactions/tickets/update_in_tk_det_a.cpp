/*
 * Runs a dialog that adds, changes or views one component line of an assembly in INTkDet. Opening
 * either primes a new line under a reserved number or shows the stored line's item, unit and
 * serial. Accepting the item or the area refreshes the shown description, unit, default source and
 * serial list. OK runs readyToSave's checks; TakeCompleted then saves the serial hold and then the
 * line with its commitment, and on an insert with INB.ReInsert at 1 it primes the next component
 * instead of closing. Kill calls releaseLineNumber and retryUnreleasedHolds and reports Completed
 * once any line was saved.
 */
#include "transactions/tickets/update_in_tk_det_a.h"

#include <memory>
#include <string>

#include "frame/failed_read_warning.h"
#include "frame/form/fetched_row.h"
#include "frame/form/form.h"
#include "items/area_pickers.h"
#include "items/browse_in_loc.h"
#include "items/browse_in_master.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/ticket_lines.h"
#include "transactions/lines/known_places.h"
#include "transactions/lines/line_commitment.h"
#include "transactions/lines/remove_ticket_line.h"
#include "transactions/lines/serial_list.h"
#include "transactions/lines/serial_lots.h"
#include "transactions/lines/transaction_rights.h"
#include "transactions/tickets/line_number.h"

namespace krv {
namespace {

using namespace form;

// Names the serial drop list, which showItem shows or hides and readyToSave selects when no serial
// is given.
constexpr ControlName serialEntry{"?SERIALNUMBER"};

class UpdateINTkDetAWindow : public DeclaredForm {
public:
    using Self = UpdateINTkDetAWindow;
    using WindowManager::Run;

    // header_ is a value member built from INAH, so primeNewLine and saveCommittedLine keep using
    // the assembly as it stood when the window was made.
    UpdateINTkDetAWindow() : DeclaredForm(smallDialog(declaration())), header_(INAH) {}

    // A new line that got no number is given up before its window shows.
    void Opening() override {
        // withdraw closes the window before it shows; showOpenedLine also withdraws it when a read
        // fails.
        if (request == Request::Insert && !primeNewLine()) return withdraw();
        if (!showOpenedLine()) return withdraw();
    }

    // False when a row could not be read (the warning told it).
    bool showOpenedLine() {
        // opened_ is what showItem compares against: choosing a different item than this one drops
        // the chosen serial.
        opened_ = INTD;
        ReadStatus read;
        showItem(false, read);
        // A SerialID of 0 means no serial; otherwise its serial number text is read into the drop
        // list, and any read failure joins the same ReadStatus as the item read.
        if (INTD.SerialID.get() != 0) {
            const std::int32_t id = INTD.SerialID;
            serials_.chosen = described(
                INSerial, INSerialRecord::KeySerialID, [id] { INS.SerialID = id; },
                [] { return INS.SerialNo.clipped(); }, read);
        }
        // One warning covers both reads; returning false makes Opening withdraw the window.
        if (warnOfFailedRead(read)) return false;
        if (serialTracked()) {
            serials_.refill();
            // A stored serial-tracked line has its quantity locked here; saveSerial unlocks it
            // after the serial is written.
            if (request != Request::Insert) form().control(control(&INTkDetRecord::Quantity)).disable = true;
        }
        return true;
    }

    Level TakeCompleted() override {
        if (request == Request::View) return DeclaredForm::TakeCompleted();
        if (!saveSerial()) return Level::Notify;
        if (saveCommittedLine(&header_) != 0) {  // shown as it now stands, or closed when removed
            const std::uint32_t detailId = INTD.DetailID;
            // detailId is captured by value, so the deferred step re-reads the same line even
            // after INTD has moved on.
            afterRefusedSave([this, detailId] { return rereadRefusedLine(detailId) && showOpenedLine(); });
            return Level::Notify;
        }
        // Reached only after both the serial and the line were written.
        rememberHistory();
        saved_ = true;
        // With the batch's ReInsert at 1, an insert keeps the window open for another component
        // instead of finishing.
        if (request == Request::Insert && INB.ReInsert == 1) return nextComponent();
        finish(Response::Completed);
        return Level::Benign;
    }

    Level Kill() override {
        releaseLineNumber();
        retryUnreleasedHolds();
        // saved_ survives a later cancelled component, so the caller still hears Completed when at
        // least one line went in.
        if (saved_) response = Response::Completed;
        return DeclaredForm::Kill();
    }

private:
    // The area lookup is limited to areas of the line's LocationFrom; OK runs readyToSave before
    // TakeCompleted, and the serial drop list is built as a group around serialEntry.
    FormSpec declaration() {
        return {.procedure = "UpdateINTkDetA",
                .caption = "Update the INAsDet File",
                .captions = {.insert = "Adding a Component", .change = "Changing a Component"},
                .size = {0, 0, 330, 150},
                .helpKeyword = "UpdateINAsDet",
                .uses = {RelateINTkDet, AccessINMaster, AccessINItem, AccessINPurch, AccessINSerial, AccessINLoc,
                         AccessINBin},
                .parts = {
                    entry(&INTkDetRecord::ItemID, "Item ID")
                        .promptAt(8, 6, 60, 10)
                        .at(72, 6, 70, 12)
                        .autoEntry()
                        .history()
                        .lookup(INMaster, INMasterRecord::KeyItemID, &INMasterRecord::ItemID, BrowseINMaster)
                        .lookupButton("?CallLookup")
                        .onAccepted(&Self::itemAccepted),
                    show("?LOC:ItemDesc", itemDescription_, "@s40").at(160, 6, 160, 10),
                    entry(&INTkDetRecord::Quantity, "Quantity", "@n-14.2b")
                        .promptAt(8, 22, 60, 10)
                        .at(72, 22, 60, 12)
                        .history(),
                    show("?LOC:UnitName", unitName_, "@s8").at(136, 22, 40, 10),
                    entry(&INTkDetRecord::LocationFrom, "Location")
                        .promptAt(8, 38, 60, 10)
                        .at(72, 38, 50, 12)
                        .autoEntry()
                        .history()
                        .lookup(INLoc, INLocRecord::KeyLocationID, &INLocRecord::LocationID, BrowseINLoc)
                        .lookupButton("?CallLookup:2")
                        .describedBy(&INLocRecord::Description, "?LOC:LocationDesc")
                        .descriptionAt(160, 38, 160, 10),
                    entry(&INTkDetRecord::BinFrom, "Area")
                        .promptAt(8, 54, 60, 10)
                        .at(72, 54, 50, 12)
                        .autoEntry()
                        .history()
                        .lookup(INBin, INBinRecord::KeyLocBin, &INBinRecord::BinID, BrowseINBin)
                        .within(&INBinRecord::LocationID, &INTkDetRecord::LocationFrom)
                        .global(GLO.JOBFIELD, &INTkDetRecord::LocationFrom)  // the picker lists the location's areas
                        .lookupButton("?CallLookup:3")
                        .describedBy(&INBinRecord::Description, "?LOC:BinDesc")
                        .descriptionAt(160, 54, 160, 10)
                        .onAccepted(&Self::areaAccepted),
                    prompt("?SERIALNUMBER:Prompt", "Serial #").at(8, 70, 60, 10),
                    form::group(std::make_shared<SerialList>(*this, serialEntry, Box{72, 70, 90, 12})),
                    button("?OK", "OK", Action::Ok).at(170, 130, 45, 14).onAccepted(&Self::readyToSave),
                    button("?Cancel", "Cancel", Action::Cancel).at(220, 130, 45, 14),
                    button("?Help", "Help", Action::Help).at(270, 130, 45, 14),
                }};
    }

    // Both flags are needed: an item that was not found never counts as serial-tracked, whatever
    // serialItem_ held before.
    bool serialTracked() const { return itemFound_ && serialItem_; }

    // clear wipes the whole INTkDet buffer first, so nothing from the previous line leaks in; the
    // line is tied to the assembly, marked "TIK" and starts at quantity 1. Returns false when no
    // line number could be reserved.
    bool primeNewLine() {
        INTkDet.clear();
        INTD.AssemblyID = header_.RecordID;
        INTD.Source = "TIK";
        INTD.Quantity = Decimal(1);
        INTD.ExtQuantity = Decimal(1);
        return reserveLineNumber();
    }

    // After a saved component the form goes on with the next new one.
    Level nextComponent() {
        // If no next number can be reserved, the window finishes as Completed, since the line just
        // saved counts.
        saved_ = true;
        if (!primeNewLine()) {
            finish(Response::Completed);
            return Level::Benign;
        }
        // opened_ now holds the blank new line, so choosing any item for it clears the serial
        // choice.
        opened_ = INTD;
        serials_.chosen.clear();
        ReadStatus read;
        showItem(false, read);
        if (!warnOfFailedRead(read)) refreshDescriptions();
        form().display();
        form().select(control(&INTkDetRecord::ItemID));
        // Notify keeps the window open with focus on Item ID for the next component.
        return Level::Notify;
    }

    bool itemAccepted() {
        ReadStatus read;
        // During the check of all fields, chosenByUser is false, so the item's defaults do not
        // overwrite the stored source.
        showItem(!checking(), read);
        return !warnOfFailedRead(read);
    }

    void areaAccepted() {
        // Only a user's own area entry refreshes the serial list; the check of all fields leaves
        // it as it is.
        if (!checking() && serialTracked()) serials_.refill();
    }

    // The item's description and unit; an item the user has just chosen brings its default
    // source, and its serial list shows only for a serial-tracked item. A stored line keeps
    // the source it was saved with, where its commitment and hold are. An item that could not
    // be read changes nothing, the failure added to `read`.
    void showItem(bool chosenByUser, ReadStatus& read) {
        // A local status lets the failure check below look at this read alone, while read collects
        // failures across calls.
        ReadStatus status;
        itemFound_ =
            !INTD.ItemID.blank() && fetched(
                                        INMaster, INMasterRecord::KeyItemID, [] { INM.ItemID = INTD.ItemID; }, status);
        read.add(status);
        if (status.failed()) return;
        // Example: a blank or unknown ItemID gives itemFound_ false, so serialItem_ is false and
        // the description and unit are emptied.
        serialItem_ = itemFound_ && INM.Serialized != 0;
        itemDescription_ = itemFound_ ? INM.Description.clipped() : "";
        unitName_ = itemFound_ ? INM.Unit.clipped() : "";
        if (itemFound_ && chosenByUser) {
            // Only non-blank defaults overwrite, so an item without a default location keeps the
            // one already entered.
            if (!INM.Location.blank()) INTD.LocationFrom = INM.Location;
            if (!INM.Bin.blank()) INTD.BinFrom = INM.Bin;
        }
        if (chosenByUser && !(INTD.ItemID == opened_.ItemID)) {   // a serial number of another item is no choice
            INTD.SerialID = 0;
            serials_.chosen.clear();
        }
        setShown(serialEntry, serialTracked());
        // A line that is not serial-tracked carries no serial at all, neither in the list nor in
        // SerialID.
        if (!serialTracked()) {
            serials_.chosen.clear();
            INTD.SerialID = 0;
        } else if (chosenByUser) {
            serials_.refill();
        }
    }

    bool readyToSave() {
        // A view saves nothing, so OK always passes.
        if (request == Request::View) return true;
        // update copies the entries into INTD before they are checked.
        form().update();
        // Checks run item, then location, then area; only the first refused field is selected, so
        // a bad item hides a bad location until it is corrected.
        int refused = 0;
        if (INTD.ItemID.blank() || !itemKnown(INTD.ItemID.view())) refused = control(&INTkDetRecord::ItemID);
        else if (!locationKnown(INTD.LocationFrom.view())) refused = control(&INTkDetRecord::LocationFrom);
        else if (!areaKnown(INTD.LocationFrom.view(), INTD.BinFrom.view())) refused = control(&INTkDetRecord::BinFrom);
        if (refused) {
            form().select(refused);
            return false;
        }
        ReadStatus read;
        // The item is read again so serialTracked reflects the item now in INTD, not the last one
        // shown.
        showItem(false, read);
        if (warnOfFailedRead(read)) return false;
        if (serialTracked() && serials_.chosen.blank()) {
            ui::beep();
            ui::message("You must supply a serial number for serialized inventory", "No Serial Number",
                        ui::MessageIcon::Exclamation);
            form().select(control(serialEntry));
            return false;
        }
        return true;
    }

    // The serial steps move a hold between lots of one item; a lot of the item the stored line
    // had before goes with the line's own write.
    bool saveSerial() {
        // Lines that are not serial-tracked need no serial step and go straight to the line's
        // write.
        if (!serialTracked()) return true;
        if (serials_.save(serials_.chosen.clipped(), holdLetter(LineKind::Component)) != SerialOk::Saved) return false;
        // After the hold is saved, the serial choice is hidden and the quantity unlocked, so a
        // refused line write is retried without picking the serial again.
        setShown(serialEntry, false);
        form().control(control(&INTkDetRecord::Quantity)).disable = false;
        return true;
    }

    const INAsHdRecord header_;   // the assembly, as the caller had it
    INTkDetRecord opened_{};      // the line as the form opened it
    bool itemFound_ = false;
    bool serialItem_ = false;
    bool saved_ = false;
    FixedString<40> itemDescription_;
    FixedString<8> unitName_;
    // Bound after DeclaredForm has built the parts, so group<SerialList>() finds the list declared
    // with serialEntry.
    SerialList& serials_ = group<SerialList>();
};

}  // namespace
}  // namespace krv

void UpdateINTkDetA() {
    using namespace krv;
    // The window runs only when the user holds the Transactions right for pickTicketFile and
    // removedOnDeleteRequest returns false.
    if (!requestAllowed(UserRight::Transactions, pickTicketFile) || removedOnDeleteRequest()) return;
    UpdateINTkDetAWindow procedure;
    procedure.Run();
}
