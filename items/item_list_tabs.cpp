/*
 * Declares four extra tabs of the item form as a list of parts: sales prices, unit conversions,
 * vendor prices and stock by location. Each tab has a browse ranged to the ItemID in the INMaster
 * buffer. Computed columns show the members conversion_, vendorName_, available_ and defaultMark_,
 * which the beforeRow hooks refill from the current row's buffers, so each row shows values
 * derived for that row. Conversions and vendor prices open child forms through askChild; sales
 * prices are edited in place through the PriceEditor. updateButtons names the insert, change and
 * delete buttons of the three editable lists.
 */
#include "items/item_form_parts.h"

#include "items/price_editor.h"
#include "platform/classlib/levels.h"
#include "records/file_managers.h"

namespace krv {
namespace {

using namespace form;

// "Sales Pricing for Item (BOLT) Hex bolt"
std::function<std::string()> titled(std::string what) {
    // The label is moved into the closure so it outlives the caller's string. The text is built
    // each time the closure runs, so it reads the INMaster buffer as it is at that moment.
    return [what = std::move(what)] { return what + " for Item (" + INM.ItemID.clipped() + ") " + INM.Description.str(); };
}

}  // namespace

// "2.5 EA per BOX": selling units per purchase unit.
void ItemListTabs::describeConversion() {
    // Runs before each conversion row is drawn, so the Conversion column matches the INCnvrt row
    // in the buffer. The factor's text is taken through Decimal::fromDouble.
    conversion_ = Decimal::fromDouble(INC.ConversionFactor.get()).toString() + " " + INM.Unit.clipped() + " per " +
                  INC.PurchaseUnit.str();
}

// A vendor not on file leaves the name blank; one that could not be read stops the list.
void ItemListTabs::describeVendorLine(ReadStatus& read) {
    // The vendor key is copied from the current INVendor row. The name is taken from APV only when
    // read accepts the fetch; otherwise vendorName_ becomes empty.
    APV.VendorID = INV.VendorID;
    vendorName_ =
        read.took(AccessAPVendor.TryFetch(APVendorRecord::KeyVendorID)) ? APV.VendorName.view() : std::string_view();
}

// The quantity free to use, and "*" on the item's default location and area.
void ItemListTabs::describeStock() {
    // Committed stock is subtracted from on-hand stock. 10 on hand with 3 committed shows 7, and
    // more committed than on hand shows a negative number, which the "@n-15.4" picture allows.
    available_ = INI.QuantityOnHand.get() - INI.QuantityCommitted.get();
    // Both the location and the area must match the item's defaults; the same area id at another
    // location gets no mark.
    defaultMark_ = INI.LocationID == INM.Location && INI.BinID == INM.Bin ? "*" : "";
}

const std::vector<std::string>& ItemListTabs::updateButtons() {
    // Use names of the Insert, Change and Delete buttons: ":3" for sales pricing, ":2" for
    // conversions and no suffix for vendor pricing, matching parts(). The vector is built once, on
    // the first call.
    static const std::vector<std::string> buttons = {"?INSERT:3", "?CHANGE:3", "?DELETE:3", "?INSERT:2", "?CHANGE:2",
                                                     "?DELETE:2", "?INSERT",   "?CHANGE",   "?DELETE"};
    return buttons;
}

std::vector<Part> ItemListTabs::parts(PriceEditor& prices, ItemShownValues& shown,
                                      const std::function<Response(int form, Request request)>& askChild) {
    // Every list is ranged on its record's ItemID equal to INMaster's ItemID, so only the current
    // item's rows appear. Each tab's buttons sit just right of its list: the pricing list at x 10
    // with width 140 ends at 150, and its buttons start at 154. The conversions list ends at 260
    // with buttons at 264, and the vendor list ends at 360 with buttons at 364. The buttons are
    // stacked 18 units apart from y 24.
    return {
        tab("?TAB:2", "&Pricing / POS"),
        list("?BROWSE:2", RelateINPrice)
            .at(10, 24, 140, 150)
            .column(&INPriceRecord::Level, "Level", 25, "@n3")
            .aligned('R', "L(2)")
            .indented(3)
            .column(&INPriceRecord::Price, "Price", 68, "@n-17.4")
            .aligned('R', "L(2)")
            .sort(INPriceRecord::KeyItemID)
            .range(&INPriceRecord::ItemID, &INMasterRecord::ItemID)
            .editInPlace(&prices),
        sendTo("?SENDTO", titled("Sales Pricing")).at(154, 24, 45, 14),
        button("?INSERT:3", "&Insert", Action::Insert).at(154, 42, 45, 14),
        button("?CHANGE:3", "&Change", Action::Change).at(154, 60, 45, 14),
        button("?DELETE:3", "&Delete", Action::Delete).at(154, 78, 45, 14),
        entry(&INMasterRecord::POSScreenMsg, "Screen Message for Cashier", "@s100")
            .promptAt(210, 24, 200, 10)
            .at(210, 36, 200, 40)
            .history(),
        entry(&INMasterRecord::POSPrintMsg, "Print Message for Sales Receipt", "@s100")
            .promptAt(210, 84, 200, 10)
            .at(210, 96, 200, 40)
            .history(),

        tab("?TAB:3", "C&onversions"),
        list("?LIST:3", RelateINCnvrt)
            .at(10, 24, 250, 150)
            .column(&INCnvrtRecord::PurchaseUnit, "Purchase Unit", 55, "@s8")
            .column(conversion_, "Conversion", 160, "@s40")
            .aligned('L')
            .sort(INCnvrtRecord::KeyItemUnit)
            .range(&INCnvrtRecord::ItemID, &INMasterRecord::ItemID)
            .stepLocator(&INCnvrtRecord::PurchaseUnit)
            .sortHeaders()
            .beforeRow([this] { describeConversion(); })
            .ask([askChild](Request request) { return askChild(conversionForm, request); }),
        sendTo("?SENDTO:2", titled("Unit Conversions")).at(264, 24, 45, 14),
        button("?INSERT:2", "&Insert", Action::Insert).at(264, 42, 45, 14),
        button("?CHANGE:2", "&Change", Action::Change).at(264, 60, 45, 14),
        button("?DELETE:2", "&Delete", Action::Delete).at(264, 78, 45, 14),

        tab("?TAB:4", "&Vendor Pricing"),
        list("?LIST", RelateINVendor)
            .at(10, 24, 350, 130)
            .column(&INVendorRecord::VendorID, "ID", 24, "@n_6")
            .aligned('R', "L(1)")
            .indented(1)
            .column(vendorName_, "Vendor Name", 188, "@s50")
            .aligned('L')
            .indented(1)
            .resizable()
            .column(&INVendorRecord::Priority, "Priority", 27, "@n3")
            .aligned('R', "L(1)")
            .column(&INVendorRecord::Price, "Price", 57, "@n15.4")
            .aligned('R', "L(1)")
            .column(&INVendorRecord::PurchaseUnit, "Unit", 37, "@s8")
            .aligned('L', "L(1)")
            .column(&INVendorRecord::Catalog, "Vendor Catalog Number", 93, "@s20")
            .aligned('L', "L(1)")
            .column(&INVendorRecord::MinimumOrder, "Minimum Order", 60, "@n-15.4")
            .aligned('R', "L(2)")
            .sort(INVendorRecord::KeyItemVendor)
            .range(&INVendorRecord::ItemID, &INMasterRecord::ItemID)
            .stepLocator(&INVendorRecord::VendorID)
            .sortHeaders()
            .beforeRow([this](ReadStatus& read) { describeVendorLine(read); })
            .ask([askChild](Request request) { return askChild(vendorForm, request); }),
        sendTo("?SENDTO:3", titled("Vendor Pricing")).at(364, 24, 45, 14),
        button("?INSERT", "&Insert", Action::Insert).at(364, 42, 45, 14),
        button("?CHANGE", "&Change", Action::Change).at(364, 60, 45, 14),
        button("?DELETE", "&Delete", Action::Delete).at(364, 78, 45, 14),
        groupBox("?GROUP1", "Default pricing when no specific vendor price is found").at(8, 156, 254, 34),
        entry(&INMasterRecord::DefaultPurchasePrice, "Price:", "@n-15.4")
            .promptAt(14, 174, 30, 10)
            .at(46, 174, 70, 12)
            .history(),
        prompt("?PROMPT:PER", "per").at(120, 175, 16, 10),
        show(itemUnitShown, shown.unit, "@s8").at(138, 175, 40, 10),
        endGroupBox(),

        tab("?TAB:5", "I&n Stock"),
        list("?LIST:2", RelateINItem)
            .at(10, 24, 180, 150)
            .column(defaultMark_, "", 10, "@s1")
            .aligned('L')
            .column(&INItemRecord::LocationID, "Location", 45, "@s10")
            .column(&INItemRecord::BinID, "Area", 40, "@s10")
            .column(available_, "Quantity", 60, "@n-15.4")
            .aligned('R', "L(2)")
            .sort(INItemRecord::KeyItemID)
            .range(&INItemRecord::ItemID, &INMasterRecord::ItemID)
            .sortHeaders()
            .beforeRow([this] { describeStock(); }),
        sendTo("?SENDTO:4", titled("Quantities in Stock")).at(194, 24, 45, 14),
        prompt("?PROMPT:DEFAULTLOCATION", "*  Default Location").at(10, 178, 100, 10),
    };
}

}  // namespace krv
