/*
 * Shows the locations as a browse over INLoc with an incremental locator, plus Select, Insert,
 * Change, Delete, send-to, training and help buttons. Opening reads the current user and sets
 * readOnly_ from the location right. Every request of the list then passes through ask, which
 * refuses changes when readOnly_ is set. For a delete, ask loads the highlighted row, counts the
 * stock rows that name it and asks for confirmation before passing the delete on. Run(1) opens the
 * location update form instead of this window.
 */
#include "items/browse_in_loc.h"

#include <string>

#include "frame/access_denied.h"
#include "frame/delete_question.h"
#include "frame/failed_read_warning.h"
#include "frame/form/form.h"
#include "frame/user_record.h"
#include "items/location_stock.h"
#include "items/update_in_loc.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "suite/krvmisc.h"

namespace krv {
namespace {

using namespace form;

// The list of locations, which refuses changes to a user without location rights and keeps
// a location that stock rows still name.
class BrowseINLocWindow : public DeclaredForm {
public:
    using WindowManager::Run;

    BrowseINLocWindow() : DeclaredForm(declaration()) {}

    void Opening() override {
        if (fetchCurrentUser().failed()) return withdraw();  // told
        // Any nonzero location right allows changes; zero allows only looking and picking.
        readOnly_ = USR.LocationRights.value == 0;
    }

    Response Run(int number) override {
        // Request number 1 runs UpdateINLoc and answers with the response it left in the global
        // response; any other number goes to the window manager's Run.
        if (number != 1) return WindowManager::Run(number);
        UpdateINLoc();
        return responseOf(globalResponse());
    }

private:
    FormSpec declaration() {
        return {.procedure = "BrowseINLoc",
                .caption = "Locations",
                .size = {0, 0, 360, 220},
                .helpPage = "html/IN_Locations.htm",
                .uses = {RelateINItem, RelateUserFile, AccessNotes},
                .parts = {
                    locatorEntry("?LocationLocator").at(4, 4, 90, 12),
                    list("?BROWSE:1", RelateINLoc).at(4, 20, 300, 170)
                        .column(&INLocRecord::LocationID, "Location ID", 45).resizable()
                        .column(&INLocRecord::Description, "Description", 240)
                        .sort(INLocRecord::KeyLocationID)
                        .incrementalLocator(&INLocRecord::LocationID, "?LocationLocator")
                        .sortHeaders()
                        .ask([this](Request request) { return ask(request); }),
                    button("?SELECT:2", "&Select", Action::Select).at(310, 20, 45, 14),
                    button("?INSERT:3", "&Insert", Action::Insert).at(310, 38, 45, 14),
                    button("?CHANGE:3", "&Change", Action::Change).at(310, 56, 45, 14),
                    button("?DELETE:3", "&Delete", Action::Delete).at(310, 74, 45, 14),
                    sendTo("?SENDTO", [this] { return form().caption; }).at(310, 92, 45, 14),
                    button("?TRAINING", {}, [this] { playTraining(); }).icon("~training.ico").tip("Play training video").at(310, 110, 45, 14),
                    button("?CLOSE", "Close", Action::Close).at(310, 180, 45, 14),
                    button("?HELP", "Help", Action::Help).at(310, 198, 45, 14),
                }};
    }

    // A user without the location right changes no location: Insert, Change and Delete are
    // refused.
    Response ask(Request request) {
        // View is let through, so a read-only user can still look at a location.
        if (readOnly_ && request != Request::View) {
            refuseChanges("Location File");
            return Response::Cancelled;
        }
        DeclaredBrowse& locations = browse("?BROWSE:1");
        if (request != Request::Delete) return locations.askForm(request);
        // The highlighted row is loaded into INL first, because confirmDelete counts stock by
        // INL.LocationID.
        if (locations.UpdateViewRecord() != Level::Benign) return Response::Cancelled;
        if (!confirmDelete()) return Response::Cancelled;
        return locations.askForm(Request::Delete);   // its areas and notes go with it
    }

    bool confirmDelete() {
        ReadStatus read;
        const int rows = locationStockRows(INL.LocationID, read);
        // A failed count is shown, and the delete is refused.
        if (warnOfFailedRead(read)) return false;
        if (rows > 0) {
            // The wording differs only between one stock row and several; either way the delete is
            // refused.
            const std::string found = rows > 1 ? " has determined that multiple items are stored in this location"
                                               : " has determined that items are stored in this location";
            ui::message(GLO.GNAME.clipped() + found +
                            "||The location cannot be deleted until these items are removed using Pick Tickets, "
                            "Adjustments or AR Invoicing.",
                        "Unable to Delete Location", ui::MessageIcon::Exclamation);
            return false;
        }
        // Only a location with no stock rows reaches the usual delete question.
        return deleteConfirmed();
    }

    void playTraining() {
        PLAYTRAINING("INLoc");
        form().pressKey(ui::key::tab);
    }

    bool readOnly_ = false;
};

}  // namespace
}  // namespace krv

// Runs with no request number through the base's Run, which the using declaration keeps visible
// beside the Run(int) override.
void BrowseINLoc() {
    krv::BrowseINLocWindow procedure;
    procedure.Run();
}
