/*
 * Lists the areas of the location whose id is in JOBFIELD, in one of two layouts chosen by the
 * withStock flag. One is a plain list under the location heading. The other is a wider list whose
 * rows each carry the item's on-hand, committed and available quantities, with the item's heading
 * and costs shown beside it. Opening reads the location and, with stock, the item into the fields
 * that the declared parts show, and the send-to title reads the same fields each time it is asked.
 * BrowseINBin and BrowseINBinQ each build and run one picker.
 */
#include "items/area_pickers.h"

#include <string>

#include "frame/failed_read_warning.h"
#include "frame/form/form.h"

namespace krv {
namespace {

using namespace form;

// The areas of the location in JOBFIELD; with an item, each row carries that item's stock
// in the area and the window shows the item's costs.
class AreaPicker : public DeclaredForm {
public:
    // The base is built before withStock_ is set, so declaration takes the flag as its argument
    // rather than reading the member.
    explicit AreaPicker(bool withStock) : DeclaredForm(declaration(withStock)), withStock_(withStock) {}

    // A location or item that is not on file leaves its heading blank; the list still shows.
    // One that could not be read is told, and the window does not open.
    void Opening() override {
        ReadStatus read;
        INL.LocationID = GLO.JOBFIELD;
        if (read.took(AccessINLoc.TryFetch(INL.KeyLocationID)))
            locationText_ = clip(GLO.JOBFIELD.view()) + " - " + INL.Description.str();
        if (warnOfFailedRead(read)) return withdraw();
        if (!withStock_) return;
        // The item id is the first 15 characters of REPORTFILTER, the width of itemId_.
        itemId_ = GLO.REPORTFILTER.view().substr(0, 15);
        INM.ItemID = itemId_;
        // An item not on file returns without withdrawing, so the window opens with the item
        // heading and costs at their defaults; only a failed read stops it.
        if (!read.took(AccessINMaster.TryFetch(INM.KeyItemID))) {
            if (warnOfFailedRead(read)) withdraw();
            return;
        }
        itemText_ = INM.ItemID.clipped() + "  -  " + INM.Description.str();
        lastCost_ = INM.LastCost.get();
        averageCost_ = INM.AverageCost.get();
    }

private:
    FormSpec declaration(bool withStock) {
        FormSpec spec{.procedure = withStock ? "BrowseINBinQ" : "BrowseINBin",
                      .caption = "Area Lookup",
                      .size = {0, 0, withStock ? 360 : 320, 200},
                      .helpKeyword = "BrowseINBin",
                      .uses = {AccessINLoc}};
        // The list shows only areas whose LocationID equals JOBFIELD, which is bound to the
        // filter's JobField name, in location-key order.
        auto areas = list("?BROWSE:1", RelateINBin)
                         .column(&INBinRecord::BinID, "Area", 37).resizable()
                         .column(&INBinRecord::Description, "Description", withStock ? 116 : 240)
                         .sort(INBinRecord::KeyLocationID)
                         .stepLocator(&INBinRecord::LocationID)
                         .filter("(INBN:LocationID=JobField)")
                         .bindName("JobField", GLO.JOBFIELD)
                         .sortHeaders();
        // The lambda captures this, so it builds the title from itemText_ and locationText_ as
        // they stand when it runs, after Opening has filled them.
        const auto title = [this, withStock] {
            return withStock ? "Information for Item " + itemText_.clipped() + " located at " + locationText_.str()
                             : "Areas at Location " + locationText_.str();
        };
        if (withStock) {
            // The stock layout also reads INMaster and INItem, in Opening and readStock.
            spec.uses.insert(spec.uses.end(), {RelateINMaster, AccessINItem});
            // beforeRow runs readStock for each area before its row is shown, so the three stock
            // columns always belong to that row.
            areas.resizable()
                .column(onHand_, "Qty. On Hand", 56, "@n-17.4")
                .column(committed_, "Qty. Committed", 56, "@n-16.4")
                .column(available_, "Qty. Available", 64, "@n-16.4")
                .beforeRow([this](ReadStatus& read) { readStock(read); })
                .at(4, 20, 330, 150);
            spec.parts = {prompt("?PROMPT2", "Item ID && Description:").at(4, 4, 80, 10),
                          show("?ITEMDESCRIPTION", itemText_, "@s40").at(86, 4, 250, 10),
                          areas,
                          sendTo("?SENDTO", title).at(338, 20, 18, 14),
                          prompt("?PROMPT1", "Areas at Location:").at(4, 172, 70, 10),
                          show("?LOCDESC", locationText_, "@s50").at(76, 172, 150, 10),
                          prompt("?PROMPT3", "Last Cost:").at(4, 186, 40, 10),
                          show("?INM:LastCost", lastCost_, "@n-15.2").at(46, 186, 50, 10),
                          prompt("?PROMPT4", "Average Cost:").at(100, 186, 50, 10),
                          show("?INM:AverageCost", averageCost_, "@n-17.2").at(152, 186, 50, 10)};
        } else {
            areas.at(4, 4, 280, 150);
            spec.parts = {areas,
                          sendTo("?SENDTO", title).at(288, 4, 28, 14),
                          prompt("?PROMPT1", "Areas at Location:").at(4, 160, 70, 10),
                          show("?LOCDESC", locationText_, "@s50").at(76, 160, 140, 10)};
        }
        // The buttons sit at the right edge: a width of 360 puts Select at 260 and Close at 310,
        // and a width of 320 puts them at 220 and 270.
        const int right = spec.size.width - 100;
        spec.parts.push_back(button("?SELECT:2", "&Select", Action::Select).at(right, 182, 45, 14));
        spec.parts.push_back(button("?CLOSE", "Close", Action::Close).at(right + 50, 182, 45, 14));
        return spec;
    }

    // An area without a stock row holds none; one whose row could not be read stops the list.
    void readStock(ReadStatus& read) {
        // Clearing first keeps the previous area's figures off a row that has no stock row.
        onHand_ = committed_ = available_ = Decimal();
        INI.ItemID = itemId_;
        INI.LocationID = GLO.JOBFIELD;
        // The key is the item, the location and the area of the list row being read.
        INI.BinID = INBN.BinID;
        if (!read.took(AccessINItem.TryFetch(INI.KeyItemLocBin))) return;
        onHand_ = INI.QuantityOnHand.get();
        committed_ = INI.QuantityCommitted.get();
        // Available is on hand less committed: 10 on hand and 3 committed show 7.
        available_ = onHand_ - committed_;
    }

    bool withStock_;
    FixedString<50> locationText_;
    FixedString<40> itemText_;
    FixedString<15> itemId_;
    Decimal lastCost_;
    double averageCost_ = 0;
    Decimal onHand_;
    Decimal committed_;
    Decimal available_;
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
