/*
 * Declares and runs the form of one inventory location over INLoc. It has two tabs: areas from
 * RelateINBin, ranged on the location id and edited in place through areaEditor_, and notes from
 * RelateNotes, ranged on locationNotesFile and the same id. The note buttons go through editNote,
 * which reaches UPDATENOTES as child procedure 1 through Run(int). While a location is being
 * inserted, TakeEvent rechecks after every event whether rows already hang on the new record. Once
 * they do, the id control is fixed so those rows keep pointing at the location.
 */
#include "items/update_in_loc.h"

#include <string>

#include "frame/form/form.h"
#include "items/area_editor.h"
#include "items/item_rules.h"
#include "items/location_notes.h"
#include "items/owner_id_check.h"
#include "records/vocabularies.h"
#include "suite/krvmisc.h"

namespace krv {
namespace {

using namespace form;

class UpdateINLocWindow : public DeclaredForm {
public:
    using WindowManager::Run;

    UpdateINLocWindow() : DeclaredForm(declaration()) {}

    std::string Caption() const override {
        switch (request) {
        case Request::Insert: return "Adding a Location  (New)";
        case Request::Change: return "Changing a Location  (" + INL.Description.clipped() + ")";
        // The delete caption has no leading verb, only the description in parentheses.
        case Request::Delete: return "  (" + INL.Description.clipped() + ")";
        case Request::View: return "View Record";
        default: return {};
        }
    }

    // A new location's id is fixed once areas or notes hang on it.
    Level TakeEvent() override {
        // The base handling runs first, so any area or note the event just added is already
        // counted when the id is checked below.
        const Level rc = DeclaredForm::TakeEvent();
        if (request == Request::Insert)
            fixIdOnceRowsHang(form(), control(&INLocRecord::LocationID), newRecordHasRows());
        return rc;
    }

    // Only child number 1 is handled here; every other number keeps the window manager's own
    // behaviour.
    Response Run(int number) override {
        if (number != 1) return WindowManager::Run(number);
        UPDATENOTES();
        // UPDATENOTES reports through the global response, which is turned into this call's
        // Response for editNote.
        return responseOf(globalResponse());
    }

private:
    // Both tab lists and their buttons take the same positions on the sheet, because only the
    // selected tab shows. The notes range uses the same file name and location id that editNote
    // primes for a new note.
    FormSpec declaration() {
        return {
            .procedure = "UpdateINLoc",
            .size = {0, 0, 320, 240},
            .helpPage = "html/IN_Locations.htm#in_locations_insert_or_change_a_location",
            .file = RelateINLoc,
            .uses = {RelateINBin, RelateNotes, AccessINItem},
            .parts = {
                // A location keeps its id: its areas, notes and stock hang on it.
                entry(&INLocRecord::LocationID, "Location ID")
                    .promptAt(8, 4, 50, 10)
                    .at(60, 4, 50, 12)
                    .fixedWhenChanged()
                    .history()
                    .autoEntry()
                    .identity(INLocRecord::KeyLocationID),
                entry(&INLocRecord::Description, "Description")
                    .promptAt(8, 20, 50, 10)
                    .at(60, 20, 240, 12)
                    .history()
                    .letterCase()
                    .autoEntry(),
                option(&INLocRecord::Type, "Type", radiosOf({LocationType::Warehouse, LocationType::Truck}))
                    .at(60, 36, 120, 20)
                    .history(),
                sheet("?SHEET1"),
                tab("?TAB1", "Areas at This Location"),
                list("?LIST", RelateINBin)
                    .at(8, 76, 230, 120)
                    .column(&INBinRecord::BinID, "Area", 40)
                    .resizable()
                    .column(&INBinRecord::Description, "Description", 180)
                    .sort(INBinRecord::KeyLocationID)
                    .range(&INBinRecord::LocationID, &INLocRecord::LocationID)
                    .sortHeaders()
                    .editInPlace(&areaEditor_)
                    .identity(INBinRecord::KeyLocBin, 1),
                sendTo("?SENDTO",
                       [] { return "Areas at Location (" + INL.LocationID.clipped() + ") " + INL.Description.str(); })
                    .at(244, 76, 45, 14),
                button("?INSERT", "&Insert", Action::Insert).at(244, 94, 45, 14),
                button("?CHANGE", "&Change", Action::Change).at(244, 112, 45, 14),
                button("?DELETE", "&Delete", Action::Delete).at(244, 130, 45, 14),
                tab("?TAB2", "Notes"),
                list("?LIST:2", RelateNotes)
                    .at(8, 76, 230, 120)
                    .column(&NotesRecord::Date, "Date", 43, "@d1")
                    .aligned('R', "C(0)")
                    .column(&NotesRecord::Heading, "Heading", 80)
                    .resizable()
                    .column(&NotesRecord::Note, "Note", 1020, "@s255")
                    .resizable()
                    .sort(NotesRecord::KeyEntityID)
                    .range(&NotesRecord::FileName, std::string(locationNotesFile))
                    .range(&NotesRecord::EntityID, &INLocRecord::LocationID),
                sendTo("?SENDTO:2",
                       [] { return "Notes for Location (" + INL.LocationID.clipped() + ") " + INL.Description.str(); })
                    .tip("Send List Contents to ...")
                    .at(244, 76, 45, 14),
                button("?INSERT:2", "&Insert", [this] { editNote(Request::Insert); }).at(244, 94, 45, 14),
                button("?CHANGE:2", "&Change", [this] { editNote(Request::Change); }).at(244, 112, 45, 14),
                button("?DELETE:2", "&Delete", [this] { editNote(Request::Delete); }).at(244, 130, 45, 14),
                endSheet(),
                button("?OK", "OK", Action::Ok).at(160, 220, 45, 14),
                button("?CANCEL", "Cancel", Action::Cancel).at(210, 220, 45, 14),
                button("?HELP", "Help", Action::Help).at(260, 220, 45, 14),
            }};
    }

    // A view changes no notes, so every button returns at once. An insert needs a location id
    // first and hands the notes file and the id to the notes form through GLO.JOBFIELD and
    // GLO.REPORTFILTER. Change and delete first load the selected row, and they stop unless that
    // returns Level::Benign.
    void editNote(Request noteRequest) {
        if (request == Request::View) return;
        DeclaredBrowse& notes = browse("?LIST:2");
        if (noteRequest == Request::Insert) {
            // A note added without an id would fall outside the list's range on EntityID.
            if (!locationIdGiven()) return;
            GLO.JOBFIELD = locationNotesFile;
            GLO.REPORTFILTER = INL.LocationID;
        } else if (notes.UpdateViewRecord() != Level::Benign) {
            return;
        }
        // Number 1 sends this through Run(int) above to UPDATENOTES, with the chosen request.
        WindowManager::Run(1, noteRequest);
        // The notes list's sort is reset once the notes form is done with the chosen request.
        notes.ResetSort();
    }

    // The area list's editInPlace is given this member's address, so it lives exactly as long as
    // the window.
    AreaEditor areaEditor_;
};

}  // namespace
}  // namespace krv

// The request comes from the location list that calls this; delete runs without a window.
void UpdateINLoc() {
    krv::UpdateINLocWindow procedure;
    procedure.Run();
}
