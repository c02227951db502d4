/*
 * Builds the form parts of the format windows: lookup entries for items, aliased items and
 * locations, a category drop list, date and fiscal-period spins, and grouped ranges. Each range
 * pairs a select check box with a group box that holds its From and To controls. A RangeBlock's
 * parts run in the order check box, group box, held controls, end of group, and the block also
 * names the check box and the group for the caller. The fiscal-period spins take their limits from
 * the periods on file through fitFiscalPeriodSpins, once the form exists.
 */
#include "reports/formats/limit_parts.h"

#include <utility>

#include "frame/failed_read_warning.h"
#include "frame/form/spin_range.h"
#include "items/browse_in_loc.h"
#include "items/browse_in_master.h"
#include "platform/runtime/core/date_time.h"
#include "records/globals.h"
#include "suite/krvgl.h"

namespace krv {

using namespace form;

// An item field keyed by INMaster's ItemID and picked with BrowseINMaster from its own button,
// with history and auto entry.
FieldPart itemEntry(FixedString<20> POLimitsRecord::*member, std::string prompt, std::string button) {
    return entry(member, std::move(prompt))
        .lookup(INMaster, INMasterRecord::KeyItemID, &INMasterRecord::ItemID, BrowseINMaster)
        .lookupButton(std::move(button))
        .history()
        .autoEntry();
}

FieldPart dateSpin(DateField POLimitsRecord::*member, std::string prompt) {
    return spin(member, std::move(prompt), "@d1b", 4, lastDate());
}

namespace {

// The same as itemEntry, but looked up through INMasterAlias and BrowseINMasterAlias with the same
// key and field.
FieldPart aliasItemEntry(FixedString<20> POLimitsRecord::*member, std::string prompt, std::string button) {
    return entry(member, std::move(prompt))
        .lookup(INMasterAlias, INMasterRecord::KeyItemID, &INMasterRecord::ItemID, BrowseINMasterAlias)
        .lookupButton(std::move(button))
        .history()
        .autoEntry();
}

// The same, with the item's description shown in `description`.
FieldPart aliasItemEntry(FixedString<20> POLimitsRecord::*member, std::string prompt, std::string button,
                         std::string description) {
    return aliasItemEntry(member, std::move(prompt), std::move(button))
        .describedBy(&INMasterRecord::Description, std::move(description));
}

}  // namespace

// A location field keyed by INLoc's LocationID, with its own lookup button.
FieldPart locationEntry(FixedString<10> POLimitsRecord::*member, std::string prompt, std::string button) {
    return entry(member, std::move(prompt))
        .lookup(INLoc, INLocRecord::KeyLocationID, &INLocRecord::LocationID, BrowseINLoc)
        .lookupButton(std::move(button))
        .history()
        .autoEntry();
}

DropListPart categoryCombo(FixedString<50> POLimitsRecord::*member, std::string prompt) {
    // The list offers the StringVal of each RelateDropList row whose FieldName is "INM Category",
    // and it also takes typed text.
    DropListPart combo = dropList(member, std::move(prompt))
                             .over(RelateDropList, DropListRecord::KeyFieldName, &DropListRecord::StringVal)
                             .range(&DropListRecord::FieldName, "INM Category")
                             .typedText()
                             .autoEntry()
                             .history();
    // Choosing a value sets the global report filter to "INM Category" and returns true.
    combo.hooks.selected = [](DeclaredForm&) {
        GLO.REPORTFILTER = "INM Category";
        return true;
    };
    return combo;
}

// GLF is given the low 16 bits of the bound's period before the picker opens; only a completed
// pick is written back to the bound.
ButtonPart fiscalPeriodButton(std::string useName, std::string entryUseName, ULong& bound) {
    return lookupButton(std::move(useName), std::move(entryUseName), [&bound] {
        GLF.FiscalPeriod = static_cast<std::uint16_t>(bound.get() & 0xFFFF);
        globalRequest() = toByte(Request::Select);
        BROWSEGLFISCAL();
        if (globalResponse() == toByte(Response::Completed)) bound = GLF.FiscalPeriod.get();
    });
}

namespace {

// The lowest and the highest period on file (0 to 0 when there is none); a failed read is
// kept in `read`.
std::pair<long, long> fiscalPeriodSpan(ReadStatus& read) {
    std::pair<long, long> span{0, 0};
    // The key runs from the highest period down.
    GLFiscal.clear();
    if (read.took(GLFiscal.setToStart(GLFiscalRecord::KeyFiscalPeriodDown)) && read.took(GLFiscal.next()))
        span.second = GLF.FiscalPeriod.get();
    // A failed first read stops before the second one, so only that failure is kept.
    if (read.failed()) return span;
    GLFiscal.clear();
    // Stepping back from the start of the descending key reaches the lowest period.
    if (read.took(GLFiscal.setToStart(GLFiscalRecord::KeyFiscalPeriodDown)) && read.took(GLFiscal.previous()))
        span.first = GLF.FiscalPeriod.get();
    return span;
}

}  // namespace

void fitFiscalPeriodSpins(DeclaredForm& form, int from, int to) {
    if (AccessGLFiscal.UseFile() != Level::Benign) {  // told by the file's manager
        form.withdraw();
        return;
    }
    ReadStatus read;
    const auto [low, high] = fiscalPeriodSpan(read);
    // A failed read is warned about and the form is withdrawn, so the spins never take a span from
    // a read that failed.
    if (warnOfFailedRead(read)) {
        form.withdraw();
        return;
    }
    // Both spins take the same span: periods 1 to 12 on file let From and To each run from 1 to
    // 12.
    for (int spin : {from, to}) setSpinRange(form.form(), spin, low, high);
}

RangeBlock groupedRange(GroupedRange range) {
    // The select check box comes first, then the group box, whose top sits groupTop below y; the
    // held parts follow, and endGroupBox closes the group.
    RangeBlock block{
        .parts = {std::move(range.select), groupBox(range.group, std::move(range.caption))
                                               .at(range.x, range.y + groupTop, range.width, range.height)},
        .selectBox = std::move(range.selectBox),
        .controls = {range.group}};
    for (Part& part : range.held) block.parts.push_back(std::move(part));
    block.parts.push_back(endGroupBox());
    return block;
}

namespace {

Part selectItems(int y) {
    // The check box bound to SelectedPONumbers, which every item range shares.
    return check("?POL:SelectedPONumbers", POL.SelectedPONumbers, "Select Items").at(8, y, 80, 12).history();
}

// The item range with From and To side by side, each made by `entryOf`.
using ItemEntry = FieldPart (*)(FixedString<20> POLimitsRecord::*, std::string, std::string);
// From and To share the row y + heldTop, From at x 40 and To at x 152, each with its own lookup
// button.
RangeBlock itemRangeOf(int y, ItemEntry entryOf) {
    const int row = y + heldTop;
    return groupedRange({.select = selectItems(y),
                         .selectBox = "?POL:SelectedPONumbers",
                         .group = "?ITEMGROUP",
                         .caption = "Items",
                         .y = y,
                         .held = {entryOf(&POLimitsRecord::POFrom, "From", "?CALLLOOKUP")
                                      .promptAt(16, row, 20, 10)
                                      .at(40, row, 80, 12)
                                      .lookupButtonAt(122, row, 12, 12),
                                  entryOf(&POLimitsRecord::POTo, "To", "?CALLLOOKUP:2")
                                      .promptAt(138, row, 12, 10)
                                      .at(152, row, 80, 12)
                                      .lookupButtonAt(234, row, 12, 12)}});
}

}  // namespace

RangeBlock itemRange(int y) { return itemRangeOf(y, itemEntry); }

// Items picked through the alias lookup, laid out the same way as itemRange.
RangeBlock aliasPickedItemRange(int y) { return itemRangeOf(y, aliasItemEntry); }

RangeBlock aliasItemRange(int y) {
    // From and To are stacked 14 apart, so each has room for its description beside it; the group
    // is 36 high to hold both rows.
    const int from = y + heldTop, to = from + 14;
    RangeBlock range =
        groupedRange({.select = selectItems(y),
                      .selectBox = "?POL:SelectedPONumbers",
                      .group = "?ITEMGROUP",
                      .caption = "Items",
                      .y = y,
                      .height = 36,
                      .width = 314,  // the descriptions beside the entries
                      .held = {aliasItemEntry(&POLimitsRecord::POFrom, "From", "?CALLLOOKUP", "?ItemFromDesc")
                                   .promptAt(16, from, 20, 10)
                                   .at(40, from, 80, 12)
                                   .lookupButtonAt(122, from, 12, 12)
                                   .descriptionAt(138, from, 180, 10),
                               aliasItemEntry(&POLimitsRecord::POTo, "To", "?CALLLOOKUP:2", "?ItemToDesc")
                                   .promptAt(16, to, 20, 10)
                                   .at(40, to, 80, 12)
                                   .lookupButtonAt(122, to, 12, 12)
                                   .descriptionAt(138, to, 180, 10)}});
    range.descriptionFills.push_back({"?POL:POTo", "?ItemFromDesc", "?ItemToDesc"});
    return range;
}

RangeBlock categoryRange(int y) {
    // Categories are drop lists without lookup buttons, 90 wide where the item entries are 80.
    const int row = y + heldTop;
    return groupedRange(
        {.select = check("?POL:SelectedCat", POL.SelectedCat, "Select Categories").at(8, y, 80, 12).history(),
         .selectBox = "?POL:SelectedCat",
         .group = "?CATEGORYGROUP",
         .caption = "Categories",
         .y = y,
         .held = {categoryCombo(&POLimitsRecord::CatFrom, "From").promptAt(16, row, 20, 10).at(40, row, 90, 12),
                  categoryCombo(&POLimitsRecord::CatTo, "To").promptAt(138, row, 12, 10).at(152, row, 90, 12)}});
}

RangeBlock locationRange(int y) {
    // Locations bind to the CostCode fields and to SelectedCostCodes, with entries 60 wide for
    // their 10-character IDs.
    const int row = y + heldTop;
    return groupedRange(
        {.select =
             check("?POL:SelectedCostCodes", POL.SelectedCostCodes, "Select Locations").at(8, y, 80, 12).history(),
         .selectBox = "?POL:SelectedCostCodes",
         .group = "?LOCATIONGROUP",
         .caption = "Locations",
         .y = y,
         .held = {locationEntry(&POLimitsRecord::CostCodeFrom, "From", "?CALLLOOKUP:3")
                      .promptAt(16, row, 20, 10)
                      .at(40, row, 60, 12)
                      .lookupButtonAt(102, row, 12, 12),
                  locationEntry(&POLimitsRecord::CostCodeTo, "To", "?CALLLOOKUP:4")
                      .promptAt(138, row, 12, 10)
                      .at(152, row, 60, 12)
                      .lookupButtonAt(214, row, 12, 12)}});
}

RangeBlock fiscalPeriodRange(const FiscalPeriodRange& range) {
    const int row = range.y + heldTop;
    // From and To are built before the group, because each button takes its spin's use name.
    const FieldPart from =
        spin(range.from, "From", range.picture, 0, 0).promptAt(16, row, 20, 10).at(40, row, 40, 12).history();
    const FieldPart to = spin(range.to, "To", range.picture, 0, 0)
                             .promptAt(range.toX, row, 12, 10)
                             .at(range.toX + 14, row, 40, 12)
                             .history();
    // The check box's use name is "?" followed by the select field's name, and selectBox names it
    // the same way.
    const std::string select = "?" + fieldRef(range.select).name();
    return groupedRange(
        {.select = check(select, POL.*range.select, "Select Fiscal Periods").at(8, range.y, 90, 12).history(),
         .selectBox = select,
         .group = range.group,
         .caption = "Fiscal Periods",
         .y = range.y,
         .held = {from, fiscalPeriodButton(range.fromButton, from.useName(), POL.*range.from).at(82, row, 12, 12), to,
                  fiscalPeriodButton(range.toButton, to.useName(), POL.*range.to).at(range.toX + 56, row, 12, 12)}});
}

}  // namespace krv
