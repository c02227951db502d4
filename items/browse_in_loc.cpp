#include "items/browse_in_loc.h"

#include <cstdint>

#include "frame/platform.h"
#include "items/access_denied.h"
#include "items/location_stock.h"
#include "items/place_control.h"
#include "items/striped_browse.h"
#include "items/update_in_loc.h"
#include "platform/suite/krvmisc.h"

namespace krv {
namespace {

struct LocationRow {
    FixedString<10> LocationID;
    RowColours idColours;
    FixedString<60> Description;
    RowColours descriptionColours;
    std::uint32_t RecordID = 0;
};

std::vector<ui::RowField<LocationRow>> locationFields() {
    auto fields = colouredColumn(&LocationRow::LocationID, &LocationRow::idColours);
    auto description = colouredColumn(&LocationRow::Description, &LocationRow::descriptionColours);
    fields.insert(fields.end(), description.begin(), description.end());
    fields.push_back(ui::field(&LocationRow::RecordID));
    return fields;
}

// The list of locations, which refuses changes to a user without location rights and keeps
// a location that stock rows still name.
class LocationList : public StripedBrowse<LocationRow> {
public:
    explicit LocationList(Queue<LocationRow>& queue)
        : StripedBrowse(queue, &LocationRow::idColours, &LocationRow::descriptionColours) {}

    bool readOnly = false;

    int Ask(int request) override {
        if (readOnly) {
            refuseChanges("Location File");
            return Response::Cancelled;
        }
        if (request != Request::Delete) return BrowseClass::Ask(request);
        if (UpdateViewRecord() != Level::Benign) return Response::Cancelled;
        if (!confirmDelete()) return Response::Cancelled;
        return BrowseClass::Ask(Request::Delete);   // its areas and notes go with it
    }

private:
    bool confirmDelete() {
        const int rows = locationStockRows(INL.LocationID);
        if (rows > 0) {
            const std::string found = rows > 1 ? " has determined that multiple items are stored in this location"
                                               : " has determined that items are stored in this location";
            ui::message(GLO.GNAME.clipped() + found +
                            "||The location cannot be deleted until these items are removed using Pick Tickets, "
                            "Adjustments or AR Invoicing.",
                        "Unable to Delete Location", ui::MessageIcon::Exclamation);
            return false;
        }
        return ui::message("Are you sure you want to delete the highlighted record?", "Confirm Delete",
                           ui::MessageIcon::Question, "&Yes|&No") == 1;
    }
};

class BrowseINLocWindow : public WindowManager {
public:
    using WindowManager::Run;

    BrowseINLocWindow() {
        procedureName = "BrowseINLoc";
        window.list(list).setFormat("45L(2)|M*~Location ID~@s10@240L(2)|*~Description~@s60@");
        window.control(sendToButton).tip = "Send List Contents To...";
        window.control(trainingButton).tip = "Play training video";
        layOut();
    }

    int Init() override {
        if (int rc = WindowManager::Init()) return rc;
        RelateINLoc.Open();
        AccessINLoc.UseFile();   // the list reads it from the start
        RelateINItem.Open();
        RelateUserFile.Open();
        AccessNotes.Open();
        fetchCurrentUser();
        browse.readOnly = USR.LocationRights.value == 0;
        setWindow(window);
        browse.Init(list, rows, view, *this);
        rows.assign(&LocationRow::LocationID, INL.LocationID);
        rows.assign(&LocationRow::Description, INL.Description);
        rows.assign(&LocationRow::RecordID, INL.RecordID);
        browse.AddSortOrder(INL.KeyLocationID);
        locator.Init("INL:LocationID", locatorEntry);
        browse.AddLocator(locator);
        browse.selectControl = selectButton;
        browse.insertControl = insertButton;
        browse.changeControl = changeButton;
        browse.deleteControl = deleteButton;
        browse.closeControl = closeButton;
        browse.askProcedure = 1;
        browse.AddPopupItem("SendTo", sendToButton);
        sortHeader.Init(browse, {"INL:LocationID", "INL:Description"});
        autoWidth.Init(*this, list);
        resizer.Init(window);
        resizer.SetStrategy(list, Anchor::Grow, Anchor::Grow);
        for (int button : {selectButton, insertButton, changeButton, deleteButton, sendToButton, trainingButton,
                           closeButton, helpButton})
            resizer.SetStrategy(button, Anchor::Move, Anchor::Move);
        if (applyOpenMax(window)) resizer.Resize();
        addItem(browse);
        addItem(sortHeader);
        addItem(autoWidth);
        addItem(resizer);
        addItem(sendTo);
        addItem(standard);
        registerAutoEntry(autoEntry, procedureName, {"?LocationLocator"});
        if (int rc = Open()) return rc;
        standard.Open();
        return Level::Benign;
    }

    int Kill() override {
        int rc = WindowManager::Kill();
        AccessNotes.Close();
        RelateUserFile.Close();
        RelateINItem.Close();
        RelateINLoc.Close();
        return rc;
    }

    int TakeEvent() override {
        int rc = WindowManager::TakeEvent();
        if (window.isOpen()) sendTo.Reset(false);
        return rc;
    }

    int TakeAccepted() override {
        const int control = accepted();
        if (control == trainingButton) {
            PLAYTRAINING("INLoc");
            window.pressKey(ui::key::tab);
            return Level::Notify;
        }
        if (control == helpButton) {
            window.pressKey(ui::key::f1);
            return Level::Notify;
        }
        return WindowManager::TakeAccepted();
    }

    int Run(int number) override {
        if (number != 1) return WindowManager::Run(number);
        UpdateINLoc();
        return globalResponse();
    }

private:
    void layOut() {
        window.width = 360;
        window.height = 220;
        placeControl(window, locatorEntry, 4, 4, 90, 12);
        placeControl(window, list, 4, 20, 300, 170);
        int y = 20;
        for (int button : {selectButton, insertButton, changeButton, deleteButton, sendToButton, trainingButton}) {
            placeControl(window, button, 310, y, 45, 14);
            y += 18;
        }
        placeControl(window, closeButton, 310, 180, 45, 14);
        placeControl(window, helpButton, 310, 198, 45, 14);
    }

    ui::Window window{"Locations"};
    int locatorEntry = window.add(ui::ControlType::Entry, "?LocationLocator");
    int list = window.add(ui::ControlType::List, "?BROWSE:1");
    int selectButton = window.add(ui::ControlType::Button, "?SELECT:2", "&Select");
    int insertButton = window.add(ui::ControlType::Button, "?INSERT:3", "&Insert");
    int changeButton = window.add(ui::ControlType::Button, "?CHANGE:3", "&Change");
    int deleteButton = window.add(ui::ControlType::Button, "?DELETE:3", "&Delete");
    int sendToButton = window.add(ui::ControlType::Button, "?SENDTO");
    int trainingButton = window.add(ui::ControlType::Button, "?TRAINING");
    int closeButton = window.add(ui::ControlType::Button, "?CLOSE", "Close");
    int helpButton = window.add(ui::ControlType::Button, "?HELP", "Help");

    Queue<LocationRow> queue;
    BrowseQueue<LocationRow> rows{queue, locationFields()};
    ViewManager view{INLoc};
    LocationList browse{queue};
    IncrementalLocatorClass locator;
    ListSortHeader sortHeader;
    ListColumnAutoWidth autoWidth;
    WindowResizeClass resizer;
    StandardWindowSetup standard{window, {.helpKeyword = "BrowseINLoc", .helpPage = "html/IN_Locations.htm"}};
    SendToButton sendTo{window, list, sendToButton, [this] { return window.caption; }};
    EasyAutoEntryClass autoEntry;
};

}  // namespace
}  // namespace krv

void BrowseINLoc() {
    krv::BrowseINLocWindow procedure;
    procedure.Run();
}
