/*
 * Declares the General tab of the item form as a list of parts, and copies the item figures the
 * tab only shows. The parts bind entries to INMasterRecord members, look up related GLMaster,
 * INLoc and INBin rows, and hook the ItemFormWindow handlers to the category, exempt, unit, cost
 * code and serial controls; the window supplies their behaviour. The read-only figures come from
 * an ItemShownValues that the caller fills with read() and passes to itemGeneralTab by reference.
 */
#include "items/item_form_parts.h"

#include "frame/sibling_calls.h"
#include "items/area_pickers.h"
#include "items/browse_in_loc.h"
#include "records/file_managers.h"

namespace krv {
namespace {

using namespace form;

// Makes a check box for a one-byte flag of the item: it starts as an ordinary entry for the
// member, becomes FieldKind::Check and loses its picture, so callers set only its position and
// options.
FieldPart checkBox(Byte INMasterRecord::*member, std::string text) {
    FieldPart part = entry(member, std::move(text));
    part.kind = FieldKind::Check;
    // entry is called here without a picture, and any default picture it sets is removed.
    part.picture.clear();
    return part;
}

}  // namespace

// Must run while INM holds the row the form shows, because the tab's show parts display these
// members and not the buffer; a copy taken before another row is read keeps showing the old
// figures.
void ItemShownValues::read() {
    unit = INM.Unit;
    onHand = INM.OnHand.get();
    onOrder = INM.OnOrder.get();
    lastCost = INM.LastCost.get();
    averageCost = INM.AverageCost.get();
}

// The order of the parts is the tab order. The GENERALGROUP box holds both quantity group boxes,
// each closed by its own endGroupBox, and the last endGroupBox closes the general group, so the
// parts after it sit directly on the tab.
std::vector<Part> itemGeneralTab(ItemShownValues& shown) {
    // Positions read x, y, width, height. Each required mark sits two units past the right edge of
    // the entry it marks: Item ID ends at 84+70=154 and its mark is at 156, Description ends at
    // 84+230=314 with its mark at 316, and Unit Name ends at 84+40=124 with its mark at 126. The
    // Category list reads RelateDropList rows whose FieldName is "INM Category" and stores their
    // StringVal. Each lookup has its own button name.
    return {
        groupBox("?GENERALGROUP", "").at(4, 18, 458, 214),
        entry(&INMasterRecord::ItemID, "Item ID", "@s15")
            .promptAt(10, 24, 70, 10)
            .at(84, 24, 70, 12)
            .disabledWhenChanged()
            .history()
            .autoEntry()
            .identity(INMasterRecord::KeyItemID),
        entry(&INMasterRecord::UPC, "UPC", "@n_30b").promptAt(170, 24, 30, 10).at(204, 24, 110, 12).history(),
        entry(&INMasterRecord::Description, "Description", "@s60")
            .promptAt(10, 40, 70, 10)
            .at(84, 40, 230, 12)
            .history()
            .letterCase()
            .autoEntry(),
        dropList(&INMasterRecord::Category, "Category")
            .promptAt(10, 56, 70, 10)
            .at(84, 56, 120, 12)
            .over(RelateDropList, DropListRecord::KeyFieldName, &DropListRecord::StringVal)
            .range(&DropListRecord::FieldName, std::string(itemCategoryList))
            .format("120L(2)|M@s30@")
            .updatedBy(itemCategoryForm)
            .letterCase()
            .history()
            .autoEntry()
            .onSelected(&ItemFormWindow::categorySelected)
            .onAccepted(&ItemFormWindow::categoryAccepted),
        entry(&INMasterRecord::GLAccount, "GL Account (Inventory)", "@s12")
            .promptAt(10, 72, 86, 10)
            .at(98, 72, 60, 12)
            .history()
            .autoEntry()
            .lookup(GLMaster, GLMasterRecord::KeyAccount, &GLMasterRecord::Account, BROWSEGLMASTER)
            .lookupButton("?CALLLOOKUP")
            .describedBy(&GLMasterRecord::Description, "?ACCOUNTDESCRIPTION")
            .descriptionAt(176, 73, 150, 10),
        entry(&INMasterRecord::IncomeAccount, "GL Account (Income)", "@s12")
            .promptAt(10, 88, 86, 10)
            .at(98, 88, 60, 12)
            .history()
            .autoEntry()
            .lookup(GLMaster, GLMasterRecord::KeyAccount, &GLMasterRecord::Account, BROWSEGLMASTER)
            .lookupButton("?CALLLOOKUP:4")
            .describedBy(&GLMasterRecord::Description, "?INCOMEACCOUNTDESCRIPTION")
            .descriptionAt(176, 89, 150, 10)
            .descriptionOutsideGroups(),
        checkBox(&INMasterRecord::Active, "Active").at(330, 24, 80, 10).history(),
        checkBox(&INMasterRecord::Exempt, "Exempt from Quantity Tracking")
            .at(330, 36, 130, 10)
            .history()
            .onAccepted(&ItemFormWindow::exemptAccepted),
        checkBox(&INMasterRecord::Labor, "Labor").at(340, 48, 60, 10).history(),
        entry(&INMasterRecord::Unit, "Unit Name", "@s8")
            .promptAt(10, 104, 70, 10)
            .at(84, 104, 40, 12)
            .history()
            .autoEntry()
            .onAccepted(&ItemFormWindow::unitAccepted),
        entry(&INMasterRecord::CostCode, "Cost Code", "@s14")
            .promptAt(170, 104, 40, 10)
            .at(214, 104, 70, 12)
            .history()
            .autoEntry(),
        button(itemCostCodeLookup, "...", Action::None)
            .at(286, 104, 12, 12)
            .onAccepted(&ItemFormWindow::costCodeLookupPressed),
        // The quantities and costs: shown, and typed only where the item keeps them itself.
        groupBox(itemQuantityGroups[0], "").at(6, 118, 188, 66),
        entry(&INMasterRecord::Weight, "Weight per Unit", "@n9.2b")
            .promptAt(10, 124, 70, 10)
            .at(84, 124, 50, 12)
            .history(),
        prompt("?PROMPT:LBS", "lbs.").at(136, 125, 20, 10),
        prompt("?PROMPT:ONHAND", "Quantity On Hand").at(10, 140, 70, 10),
        prompt("?INM:OnOrder:Prompt", "Quantity On Order").at(10, 154, 70, 10),
        show("?INM:OnOrder", shown.onOrder, "@n-19.4b").at(84, 154, 80, 10),
        entry(&INMasterRecord::ReOrderLevel, "Min. Reorder Point", "@n-15.2b")
            .promptAt(10, 168, 70, 10)
            .at(84, 168, 70, 12)
            .history(),
        endGroupBox(),
        groupBox(itemQuantityGroups[1], "").at(196, 118, 264, 112),
        entry(&INMasterRecord::Location, "Default Location", "@s10")
            .promptAt(200, 124, 60, 10)
            .at(264, 124, 50, 12)
            .history()
            .autoEntry()
            .lookup(INLoc, INLocRecord::KeyLocationID, &INLocRecord::LocationID, BrowseINLoc)
            .lookupButton("?CALLLOOKUP:2")
            .describedBy(&INLocRecord::Description, "?DEFAULTLOCDESCRIPTION")
            .descriptionPicture("@s30")
            .descriptionAt(332, 125, 90, 10),
        entry(&INMasterRecord::Bin, "Default Area", "@s10")
            .promptAt(200, 140, 60, 10)
            .at(264, 140, 50, 12)
            .history()
            .autoEntry()
            .lookup(INBin, INBinRecord::KeyLocBin, &INBinRecord::BinID, BrowseINBin)
            .within(&INBinRecord::LocationID, &INMasterRecord::Location)  // an area means something at its location
            .global(GLO.JOBFIELD, &INMasterRecord::Location)              // the picker lists the location's areas
            .lookupButton("?CALLLOOKUP:3")
            .describedBy(&INBinRecord::Description, "?DEFAULTBINDESCRIPTION")
            .descriptionPicture("@s40")
            .descriptionAt(332, 141, 90, 10),
        prompt("?INM:LastCost:Prompt", "Last Cost").at(200, 156, 60, 10),
        show("?INM:LastCost", shown.lastCost, "@n-15.2b").at(264, 156, 70, 10),
        prompt("?INM:AverageCost:Prompt", "Average Cost").at(200, 168, 60, 10),
        show("?INM:AverageCost", shown.averageCost, "@n-17.2b").at(264, 168, 70, 10),
        entry(&INMasterRecord::StandardCost, "Standard Cost", "@n-17.4b")
            .promptAt(200, 182, 60, 10)
            .at(264, 182, 70, 12)
            .history(),
        checkBox(&INMasterRecord::Serialized, "Track Serial Numbers")
            .at(200, 200, 100, 10)
            .history()
            .onAccepted(&ItemFormWindow::serializedAccepted),
        button(itemSerialButton, "View Serial Number History", Action::None)
            .at(304, 198, 110, 14)
            .onAccepted(&ItemFormWindow::serialHistoryPressed),
        endGroupBox(),
        endGroupBox(),
        // Directly on the tab: the marks of the fields an item needs, the income account's
        // description (above), the taxable box, reached after the groups, and the quantity on hand.
        prompt(itemRequiredMarks[0], "*").at(156, 24, 6, 10),
        prompt(itemRequiredMarks[1], "*").at(316, 40, 6, 10),
        prompt(itemRequiredMarks[2], "*").at(126, 104, 6, 10),
        checkBox(&INMasterRecord::Taxable, "Taxable").at(330, 60, 80, 10).history(),
        show("?INM:OnHand:2", shown.onHand, "@n-19.4b").at(84, 140, 80, 10),
    };
}

}  // namespace krv
