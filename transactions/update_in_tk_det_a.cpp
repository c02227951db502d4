/*
 * Runs a dialog that adds, changes or views one component line of an assembly in INTkDet. Opening
 * primes a new line under a reserved number, or shows the stored line's item, location, area and
 * serial. TakeAccepted sends each accepted control to its lookup, description refresh or serial
 * step, and runs readyToSave on OK. TakeCompleted releases a hold the stored line no longer needs,
 * saves the new serial hold and then the line with its commitment; on an insert with INB.ReInsert
 * at 1 it moves on to the next component. Kill releases the reserved line number and reports
 * Completed once any line was saved.
 */
#include "transactions/update_in_tk_det_a.h"

#include <string>

#include "frame/form/form.h"
#include "items/area_pickers.h"
#include "items/browse_in_loc.h"
#include "items/browse_in_master.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "transactions/line_lookups.h"
#include "transactions/known_places.h"
#include "transactions/line_commitment.h"
#include "transactions/line_number.h"
#include "transactions/remove_ticket_line.h"
#include "transactions/serial_list.h"
#include "transactions/transaction_rights.h"

namespace krv {
namespace {

using namespace form;

// releaseHeldLot and serials_.save both take this letter, so a release finds the holds a save
// made.
constexpr char holdLetter = 'A';   // component lines hold their serial lots with it

class UpdateINTkDetAWindow : public DeclaredForm {
public:
    using WindowManager::Run;

    // header_ is a value member built from INAH, so the assembly id and the header given to
    // saveCommittedLine stay as the caller primed them.
    UpdateINTkDetAWindow() : DeclaredForm(declaration()), header_(INAH) {}

    // A new line that got no number is given up before its window shows.
    void Opening() override {
        // withdraw closes the window before it shows when no line number could be reserved.
        if (request == Request::Insert && !primeNewLine()) return withdraw();
        // opened_ is what showItem and releaseFormerHold compare against to see whether the item
        // has changed.
        opened_ = INTD;
        showItem(false);
        locationDescription_ = locationText();
        areaDescription_ = areaText();
        // A SerialID of 0 means no serial; otherwise its serial number text is looked up for the
        // drop list.
        if (INTD.SerialID.get() != 0) {
            const std::int32_t id = INTD.SerialID;
            serials_.chosen = described(INSerial, INSerialRecord::KeySerialID, [id] { INS.SerialID = id; },
                                        [] { return INS.SerialNo.clipped(); });
        }
        if (serialTracked()) {
            serials_.refill();
            // A stored serial-tracked line has its quantity locked; saveSerial unlocks it once the
            // serial is written.
            if (request != Request::Insert) setEnabled("?INTD:Quantity", false);
        }
    }

    Level TakeAccepted() override {
        const int c = accepted();
        // acceptingAll is true while every field is checked at once; lookups, defaults and serial
        // refreshes are skipped then, so stored values are not changed.
        const bool checking = form().acceptingAll();
        if (c == control("?INTD:ItemID")) {
            // A failed lookup returns Notify, keeping the user on the field.
            if (!checking && !lookedUp(*this, "?INTD:ItemID", INTD.ItemID, INMaster, INMasterRecord::KeyItemID,
                                       INM.ItemID, BrowseINMaster))
                return Level::Notify;
            showItem(!checking);
        } else if (c == control("?INTD:LocationFrom")) {
            if (!checking && !lookedUp(*this, "?INTD:LocationFrom", INTD.LocationFrom, INLoc,
                                       INLocRecord::KeyLocationID, INL.LocationID, BrowseINLoc))
                return Level::Notify;
            locationDescription_ = locationText();
        } else if (c == control("?INTD:BinFrom")) {
            // A failed area lookup likewise keeps focus, and only a user's own area entry
            // refreshes the serial list.
            if (!checking && !areaLookup()) return Level::Notify;
            areaDescription_ = areaText();
            if (!checking && serialTracked()) serials_.refill();
        } else if (c == control("?SERIALNUMBER")) {
            if (!checking) serials_.picked();
        } else if (c == okControl && request != Request::View && !readyToSave()) {
            return Level::Notify;
        }
        form().display();
        return DeclaredForm::TakeAccepted();
    }

    // The checks passed: the serial number and its hold, then the line with its commitment,
    // each in one short write; a refused write keeps the form open for another OK, which
    // finds what the first one stored and writes nothing twice.
    Level TakeCompleted() override {
        if (request == Request::View) return DeclaredForm::TakeCompleted();
        if (!saveSerial()) return Level::Notify;
        // A nonzero result is a refused write; the form is redrawn and stays open.
        if (saveCommittedLine(&header_) != 0) {
            form().display();
            return Level::Notify;
        }
        saved_ = true;
        // With the batch's ReInsert at 1, an insert goes on to a new component instead of
        // finishing.
        if (request == Request::Insert && INB.ReInsert == 1) return nextComponent();
        finish(Response::Completed);
        return Level::Benign;
    }

    Level Kill() override {
        // releaseLineNumber runs on every close; saved_ turns the response into Completed even
        // when a later component was cancelled.
        releaseLineNumber();
        if (saved_) response = Response::Completed;
        return DeclaredForm::Kill();
    }

private:
    FormSpec declaration() {
        return {
            .procedure = "UpdateINTkDetA",
            .caption = "Update the INAsDet File",
            .captions = {.insert = "Adding a Component", .change = "Changing a Component"},
            .size = {0, 0, 330, 150},
            .helpKeyword = "UpdateINAsDet",
            .uses = {RelateINTkDet, AccessINMaster, AccessINItem, AccessINPurch, AccessINSerial, AccessINLoc,
                     AccessINBin},
            .parts = {
                entry(&INTkDetRecord::ItemID, "Item ID").promptAt(8, 6, 60, 10).at(72, 6, 70, 12).autoEntry(),
                lookupButton("?CallLookup", "?INTD:ItemID", [] { pickInto(BrowseINMaster, INM.ItemID, INTD.ItemID); })
                    .at(144, 6, 12, 12),
                show("?LOC:ItemDesc", itemDescription_, "@s40").at(160, 6, 160, 10),
                entry(&INTkDetRecord::Quantity, "Quantity", "@n-14.2b").promptAt(8, 22, 60, 10).at(72, 22, 60, 12),
                show("?LOC:UnitName", unitName_, "@s8").at(136, 22, 40, 10),
                entry(&INTkDetRecord::LocationFrom, "Location").promptAt(8, 38, 60, 10).at(72, 38, 50, 12)
                    .autoEntry(),
                lookupButton("?CallLookup:2", "?INTD:LocationFrom",
                             [] { pickInto(BrowseINLoc, INL.LocationID, INTD.LocationFrom); })
                    .at(124, 38, 12, 12),
                show("?LOC:LocationDesc", locationDescription_, "@s30").at(160, 38, 160, 10),
                entry(&INTkDetRecord::BinFrom, "Area").promptAt(8, 54, 60, 10).at(72, 54, 50, 12).autoEntry(),
                lookupButton("?CallLookup:3", "?INTD:BinFrom", [] {
                    // The area picker reads its location from GLO.JOBFIELD, so it is set before
                    // the browse opens.
                    GLO.JOBFIELD = INTD.LocationFrom;
                    pickInto(BrowseINBin, INBN.BinID, INTD.BinFrom);
                }).at(124, 54, 12, 12),
                show("?LOC:BinDesc", areaDescription_, "@s30").at(160, 54, 160, 10),
                prompt("?SERIALNUMBER:Prompt", "Serial #").at(8, 70, 60, 10),
                dropList("?SERIALNUMBER", serials_.chosen, "@s20").at(72, 70, 90, 12),
                button("?OK", "OK", Action::Ok).at(170, 130, 45, 14),
                button("?Cancel", "Cancel", Action::Cancel).at(220, 130, 45, 14),
                button("?Help", "Help", Action::Help).at(270, 130, 45, 14),
            }};
    }

    bool serialTracked() const { return itemFound_ && serialItem_; }

    bool primeNewLine() {
        // clear wipes the whole buffer, then the line is tied to the assembly with quantity 1;
        // false means no line number was reserved.
        INTkDet.clear();
        INTD.AssemblyID = header_.RecordID;
        INTD.Quantity = Decimal(1);
        INTD.ExtQuantity = Decimal(1);
        return reserveLineNumber();
    }

    // After a saved component the form goes on with the next new one.
    Level nextComponent() {
        // Should no next number be reserved, the window finishes as Completed, because the line
        // just saved counts.
        saved_ = true;
        if (!primeNewLine()) {
            finish(Response::Completed);
            return Level::Benign;
        }
        // The blank new line becomes opened_, so choosing any item for it clears the serial
        // choice.
        opened_ = INTD;
        serials_.chosen.clear();
        showItem(false);
        locationDescription_ = locationText();
        areaDescription_ = areaText();
        form().display();
        form().select(control("?INTD:ItemID"));
        return Level::Notify;
    }

    // The item's description and unit; an item the user has just chosen brings its default
    // source, and its serial list shows only for a serial-tracked item. A stored line keeps
    // the source it was saved with, where its commitment and hold are.
    void showItem(bool chosenByUser) {
        // Example: a blank ItemID skips the read, leaving itemFound_ false, serialItem_ false and
        // the description and unit empty.
        itemFound_ = !INTD.ItemID.blank() && fetched(INMaster, INMasterRecord::KeyItemID, [] { INM.ItemID = INTD.ItemID; });
        serialItem_ = itemFound_ && INM.Serialized != 0;
        itemDescription_ = itemFound_ ? INM.Description.clipped() : "";
        unitName_ = itemFound_ ? INM.Unit.clipped() : "";
        if (itemFound_ && chosenByUser) {
            // Only non-blank defaults overwrite the entered source; the descriptions are refreshed
            // because the location or area may have just changed.
            if (!INM.Location.blank()) INTD.LocationFrom = INM.Location;
            if (!INM.Bin.blank()) INTD.BinFrom = INM.Bin;
            locationDescription_ = locationText();
            areaDescription_ = areaText();
        }
        if (chosenByUser && !(INTD.ItemID == opened_.ItemID)) {   // a serial number of another item is no choice
            INTD.SerialID = 0;
            serials_.chosen.clear();
        }
        showWithPrompt(*this, "?SERIALNUMBER", serialTracked());
        // A line that is not serial-tracked keeps no serial, in the list or in SerialID.
        if (!serialTracked()) {
            serials_.chosen.clear();
            INTD.SerialID = 0;
        } else if (chosenByUser) {
            serials_.refill();
        }
    }

    std::string locationText() { return locationDescription(INTD.LocationFrom.view()); }

    std::string areaText() { return areaDescription(INTD.LocationFrom.view(), INTD.BinFrom.view()); }

    bool areaLookup() {
        GLO.JOBFIELD = INTD.LocationFrom;   // the picker lists the location's areas
        // The extra step sets INBN.LocationID before the KeyLocBin lookup, so the area is sought
        // under the line's location.
        return lookedUp(*this, "?INTD:BinFrom", INTD.BinFrom, INBin, INBinRecord::KeyLocBin, INBN.BinID, BrowseINBin,
                        [] { INBN.LocationID = INTD.LocationFrom; });
    }

    bool readyToSave() {
        // update copies the entries into INTD; checks then run item, location, area, and only the
        // first refused field is selected.
        form().update();
        const char* refused = nullptr;
        if (INTD.ItemID.blank() || !itemKnown(INTD.ItemID.view())) refused = "?INTD:ItemID";
        else if (!locationKnown(INTD.LocationFrom.view())) refused = "?INTD:LocationFrom";
        else if (!areaKnown(INTD.LocationFrom.view(), INTD.BinFrom.view())) refused = "?INTD:BinFrom";
        if (refused) {
            form().select(control(refused));
            return false;
        }
        // The item is read again so serialTracked matches the item now in INTD.
        showItem(false);
        if (serialTracked() && serials_.chosen.blank()) {
            ui::beep();
            ui::message("You must supply a serial number for serialized inventory", "No Serial Number",
                        ui::MessageIcon::Exclamation);
            form().select(control("?SERIALNUMBER"));
            return false;
        }
        return true;
    }

    // The stored line's hold on a lot of the item it had before goes first; the serial
    // steps move a hold between lots of one item themselves.
    bool releaseFormerHold() {
        // Example: a stored line held a lot with SerialID 5 for its item; if the user picks
        // another item, or the same item is no longer serial-tracked, that hold is released here.
        // With SerialID 0 there is nothing to release.
        if (opened_.SerialID.get() == 0 || (INTD.ItemID == opened_.ItemID && serialTracked())) return true;
        return releaseHeldLot(opened_, holdLetter);
    }

    bool saveSerial() {
        // The former hold goes first, even when the new item needs no serial.
        if (!releaseFormerHold()) return false;
        if (!serialTracked()) return true;
        if (serials_.save(serials_.chosen.clipped(), holdLetter) != SerialOk::Saved) return false;
        // After a saved hold the serial choice is hidden and quantity unlocked, so a refused line
        // write can be retried without picking the serial again.
        showWithPrompt(*this, "?SERIALNUMBER", false);
        setEnabled("?INTD:Quantity", true);
        return true;
    }

    void setEnabled(const char* useName, bool enabled) { form().control(control(useName)).disable = !enabled; }

    const INAsHdRecord header_;   // the assembly, as the caller had it
    INTkDetRecord opened_{};      // the line as the form opened it
    bool itemFound_ = false;
    bool serialItem_ = false;
    bool saved_ = false;
    FixedString<40> itemDescription_;
    FixedString<8> unitName_;
    FixedString<30> locationDescription_;
    FixedString<30> areaDescription_;
    // The list is bound to the "?SERIALNUMBER" control that the drop list in declaration() shows.
    SerialList serials_{*this, "?SERIALNUMBER"};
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
