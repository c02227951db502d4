#include "items/area_pickers.h"

#include <cstdint>
#include <optional>
#include <string>

#include "frame/platform.h"
#include "items/place_control.h"
#include "items/striped_browse.h"

namespace krv {
namespace {

struct AreaRow {
    FixedString<10> BinID;
    RowColours binColours;
    FixedString<60> Description;
    RowColours descriptionColours;
    Decimal QuantityOnHand;
    RowColours onHandColours;
    Decimal QuantityCommitted;
    RowColours committedColours;
    Decimal QuantityAvailable;
    RowColours availableColours;
    FixedString<10> JobField;
    std::uint32_t RecordID = 0;
    FixedString<10> LocationID;
};

std::vector<ui::RowField<AreaRow>> areaFields(bool withStock) {
    std::vector<ui::RowField<AreaRow>> fields;
    auto append = [&](std::vector<ui::RowField<AreaRow>> more) { fields.insert(fields.end(), more.begin(), more.end()); };
    append(colouredColumn(&AreaRow::BinID, &AreaRow::binColours));
    append(colouredColumn(&AreaRow::Description, &AreaRow::descriptionColours));
    if (withStock) {
        append(colouredColumn(&AreaRow::QuantityOnHand, &AreaRow::onHandColours));
        append(colouredColumn(&AreaRow::QuantityCommitted, &AreaRow::committedColours));
        append(colouredColumn(&AreaRow::QuantityAvailable, &AreaRow::availableColours));
    }
    fields.push_back(ui::field(&AreaRow::JobField));
    fields.push_back(ui::field(&AreaRow::RecordID));
    fields.push_back(ui::field(&AreaRow::LocationID));
    return fields;
}

// The list of areas; with an item, each row carries that item's stock in the area.
class AreaList : public StripedBrowse<AreaRow> {
public:
    AreaList(Queue<AreaRow>& queue, bool withStock)
        : StripedBrowse(queue, &AreaRow::binColours, &AreaRow::descriptionColours, &AreaRow::onHandColours,
                        &AreaRow::committedColours, &AreaRow::availableColours),
          withStock_(withStock) {}

    FixedString<15> itemId;
    Decimal QuantityOnHand;
    Decimal QuantityCommitted;
    Decimal QuantityAvailable;

    void SetQueueRecord() override {
        if (withStock_) readStock();
        StripedBrowse::SetQueueRecord();
    }

private:
    void readStock() {
        QuantityOnHand = QuantityCommitted = QuantityAvailable = Decimal();
        INI.ItemID = itemId;
        INI.LocationID = GLO.JOBFIELD;
        INI.BinID = INBN.BinID;
        if (AccessINItem.TryFetch(INI.KeyItemLocBin) != Level::Benign) return;
        QuantityOnHand = INI.QuantityOnHand.get();
        QuantityCommitted = INI.QuantityCommitted.get();
        QuantityAvailable = QuantityOnHand - QuantityCommitted;
    }

    bool withStock_;
};

class AreaPicker : public WindowManager {
public:
    explicit AreaPicker(bool withStock) : withStock_(withStock) {
        procedureName = withStock ? "BrowseINBinQ" : "BrowseINBin";
        // Controls in field order; the stock picker adds the item's heading and costs.
        if (withStock) {
            window.add(ui::ControlType::Prompt, "?PROMPT2", "Item ID && Description:");
            window.bind(window.add(ui::ControlType::String, "?ITEMDESCRIPTION"), ui::bindVariable(itemText), "@s40");
        }
        list = window.add(ui::ControlType::List, "?BROWSE:1");
        window.list(list).setFormat(withStock ? "37L(2)|M*~Area~@s10@116L(2)|M*~Description~@s60@"
                                                "56R(2)|*~Qty. On Hand~@n-17.4@56R(2)|*~Qty. Committed~@n-16.4@"
                                                "64R(2)|*~Qty. Available~@n-16.4@"
                                              : "37L(2)|M*~Area~@s10@240L(2)|*~Description~@s60@");
        sendToButton = window.add(ui::ControlType::Button, "?SENDTO");
        window.control(sendToButton).tip = "Send List Contents To...";
        window.add(ui::ControlType::Prompt, "?PROMPT1", "Areas at Location:");
        window.bind(window.add(ui::ControlType::String, "?LOCDESC"), ui::bindVariable(locationText), "@s50");
        if (withStock) {
            window.add(ui::ControlType::Prompt, "?PROMPT3", "Last Cost:");
            window.bind(window.add(ui::ControlType::String, "?INM:LastCost"), ui::bindVariable(lastCost), "@n-15.2");
            window.add(ui::ControlType::Prompt, "?PROMPT4", "Average Cost:");
            window.bind(window.add(ui::ControlType::String, "?INM:AverageCost"), ui::bindVariable(averageCost),
                        "@n-17.2");
        }
        selectButton = window.add(ui::ControlType::Button, "?SELECT:2", "&Select");
        closeButton = window.add(ui::ControlType::Button, "?CLOSE", "Close");
        window.width = withStock ? 360 : 320;
        window.height = 200;
        placeControl(window, list, 4, withStock ? 20 : 4, withStock ? 330 : 280, 150);
    }

    int Init() override {
        if (int rc = WindowManager::Init()) return rc;
        Bindings& names = Bindings::current();
        names.pushScope();
        names.bind("JobField", GLO.JOBFIELD);
        RelateINBin.Open();
        AccessINBin.UseFile();   // the list reads it from the start
        AccessINLoc.Open();
        if (withStock_) {
            names.bind("QuantityOnHand", browse.QuantityOnHand);
            names.bind("QuantityCommitted", browse.QuantityCommitted);
            names.bind("QuantityAvailable", browse.QuantityAvailable);
            RelateINMaster.Open();
            AccessINItem.Open();
        }
        setWindow(window);
        readHeadings();

        browse.Init(list, rows, view, *this);
        rows.assign(&AreaRow::BinID, INBN.BinID);
        rows.assign(&AreaRow::Description, INBN.Description);
        rows.assign(&AreaRow::QuantityOnHand, browse.QuantityOnHand);
        rows.assign(&AreaRow::QuantityCommitted, browse.QuantityCommitted);
        rows.assign(&AreaRow::QuantityAvailable, browse.QuantityAvailable);
        rows.assign(&AreaRow::JobField, GLO.JOBFIELD);
        rows.assign(&AreaRow::RecordID, INBN.RecordID);
        rows.assign(&AreaRow::LocationID, INBN.LocationID);
        browse.AddSortOrder(INBN.KeyLocationID);
        locator.Init("INBN:LocationID");
        browse.AddLocator(locator);
        view.SetFilter("(INBN:LocationID=JobField)");
        browse.selectControl = selectButton;
        browse.closeControl = closeButton;
        browse.AddPopupItem("SendTo", sendToButton);
        sortHeader.Init(browse, withStock_ ? std::vector<std::string>{"INBN:BinID", "INBN:Description", "", "", ""}
                                           : std::vector<std::string>{"INBN:BinID", "INBN:Description"});
        autoWidth.Init(*this, list);
        resizer.Init(window);
        resizer.SetStrategy(list, Anchor::Grow, Anchor::Grow);
        for (int button : {sendToButton, selectButton, closeButton}) resizer.SetStrategy(button, Anchor::Move, Anchor::Move);
        if (applyOpenMax(window)) resizer.Resize();
        addItem(browse);
        addItem(sortHeader);
        addItem(autoWidth);
        addItem(resizer);
        sendTo.emplace(window, list, sendToButton, [this] {
            return withStock_ ? "Information for Item " + itemText.clipped() + " located at " + locationText.str()
                              : "Areas at Location " + locationText.str();
        });
        addItem(*sendTo);
        addItem(standard);
        if (int rc = Open()) return rc;
        standard.Open();
        return Level::Benign;
    }

    int Kill() override {
        int rc = WindowManager::Kill();
        if (withStock_) {
            AccessINItem.Close();
            RelateINMaster.Close();
        }
        AccessINLoc.Close();
        RelateINBin.Close();
        Bindings::current().popScope();
        return rc;
    }

    int TakeEvent() override {
        int rc = WindowManager::TakeEvent();
        if (window.isOpen() && sendTo) sendTo->Reset(false);
        return rc;
    }

private:
    // A location or item that is not on file leaves its heading blank; the list still shows.
    void readHeadings() {
        INL.LocationID = GLO.JOBFIELD;
        if (AccessINLoc.TryFetch(INL.KeyLocationID) == Level::Benign)
            locationText = clip(GLO.JOBFIELD.view()) + " - " + INL.Description.str();
        if (!withStock_) return;
        browse.itemId = GLO.REPORTFILTER.view().substr(0, 15);
        INM.ItemID = browse.itemId;
        if (AccessINMaster.TryFetch(INM.KeyItemID) != Level::Benign) return;
        itemText = INM.ItemID.clipped() + "  -  " + INM.Description.str();
        lastCost = INM.LastCost.get();
        averageCost = INM.AverageCost.get();
    }

    bool withStock_;
    ui::Window window{"Area Lookup"};
    int list = 0, sendToButton = 0, selectButton = 0, closeButton = 0;
    FixedString<50> locationText;
    FixedString<40> itemText;
    Decimal lastCost;
    double averageCost = 0;
    Queue<AreaRow> queue;
    BrowseQueue<AreaRow> rows{queue, areaFields(withStock_)};
    ViewManager view{INBin};
    AreaList browse{queue, withStock_};
    StepLocatorClass locator;
    ListSortHeader sortHeader;
    ListColumnAutoWidth autoWidth;
    WindowResizeClass resizer;
    std::optional<SendToButton> sendTo;   // once the list's controls are made
    StandardWindowSetup standard{window, {.helpKeyword = "BrowseINBin", .helpPage = {}}};
};

}  // namespace
}  // namespace krv

void BrowseINBin() {
    krv::AreaPicker procedure(false);
    procedure.Run();
}

void BrowseINBinQ() {
    krv::AreaPicker procedure(true);
    procedure.Run();
}
