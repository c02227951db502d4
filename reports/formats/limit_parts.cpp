#include "reports/formats/limit_parts.h"

#include <utility>

#include "frame/form/spin_range.h"
#include "items/browse_in_loc.h"
#include "items/browse_in_master.h"
#include "records/globals.h"
#include "suite/krvgl.h"

namespace krv {

using namespace form;

FieldPart itemEntry(FixedString<20> POLimitsRecord::*member, std::string prompt, std::string button) {
    return entry(member, std::move(prompt))
        .lookup(INMaster, INMasterRecord::KeyItemID, &INMasterRecord::ItemID, BrowseINMaster)
        .lookupButton(std::move(button))
        .history()
        .autoEntry();
}

namespace {

FieldPart aliasItemEntry(FixedString<20> POLimitsRecord::*member, std::string prompt, std::string button,
                         std::string description) {
    return entry(member, std::move(prompt))
        .lookup(INMasterAlias, INMasterRecord::KeyItemID, &INMasterRecord::ItemID, BrowseINMasterAlias)
        .describedBy(&INMasterRecord::Description, std::move(description))
        .lookupButton(std::move(button))
        .history()
        .autoEntry();
}

}  // namespace

FieldPart locationEntry(FixedString<10> POLimitsRecord::*member, std::string prompt, std::string button) {
    return entry(member, std::move(prompt))
        .lookup(INLoc, INLocRecord::KeyLocationID, &INLocRecord::LocationID, BrowseINLoc)
        .lookupButton(std::move(button))
        .history()
        .autoEntry();
}

DropListPart categoryCombo(FixedString<50> POLimitsRecord::*member, std::string prompt) {
    DropListPart combo = dropList(member, std::move(prompt))
                             .over(RelateDropList, DropListRecord::KeyFieldName, &DropListRecord::StringVal)
                             .range(&DropListRecord::FieldName, "INM Category")
                             .typedText()
                             .autoEntry();
    combo.hooks.selected = [](DeclaredForm&) {
        GLO.REPORTFILTER = "INM Category";
        return true;
    };
    return combo;
}

ButtonPart fiscalPeriodButton(std::string useName, std::string entryUseName, ULong& bound) {
    return lookupButton(std::move(useName), std::move(entryUseName), [&bound] {
        GLF.FiscalPeriod = static_cast<std::uint16_t>(bound.get() & 0xFFFF);
        globalRequest() = toByte(Request::Select);
        BROWSEGLFISCAL();
        if (globalResponse() == toByte(Response::Completed)) bound = GLF.FiscalPeriod.get();
    });
}

namespace {

std::pair<long, long> fiscalPeriodSpan() {
    std::pair<long, long> span{0, 0};
    if (AccessGLFiscal.UseFile() != Level::Benign) return span;
    // The key runs from the highest period down.
    GLFiscal.clear();
    if (GLFiscal.setToStart(GLFiscalRecord::KeyFiscalPeriodDown) == 0 && GLFiscal.next() == 0)
        span.second = GLF.FiscalPeriod.get();
    GLFiscal.clear();
    if (GLFiscal.setToStart(GLFiscalRecord::KeyFiscalPeriodDown) == 0 && GLFiscal.previous() == 0)
        span.first = GLF.FiscalPeriod.get();
    return span;
}

}  // namespace

void fitFiscalPeriodSpins(DeclaredForm& form, int from, int to) {
    const auto [low, high] = fiscalPeriodSpan();
    for (int spin : {from, to}) setSpinRange(form.form(), spin, low, high);
}

RangeBlock itemRange(int y) {
    return {.parts = {check("?POL:SelectedPONumbers", POL.SelectedPONumbers, "Select Items").at(8, y, 80, 12),
                      itemEntry(&POLimitsRecord::POFrom, "From", "?CALLLOOKUP").promptAt(16, y + 14, 20, 10)
                          .at(40, y + 14, 80, 12).lookupButtonAt(122, y + 14, 12, 12),
                      itemEntry(&POLimitsRecord::POTo, "To", "?CALLLOOKUP:2").promptAt(138, y + 14, 12, 10)
                          .at(152, y + 14, 80, 12).lookupButtonAt(234, y + 14, 12, 12)},
            .selectBox = "?POL:SelectedPONumbers",
            .controls = {"?POL:POFrom", "?CALLLOOKUP", "?POL:POTo", "?CALLLOOKUP:2"}};
}

RangeBlock aliasItemRange(int y) {
    return {.parts = {check("?POL:SelectedPONumbers", POL.SelectedPONumbers, "Select Items").at(8, y, 80, 12).history(),
                      aliasItemEntry(&POLimitsRecord::POFrom, "From", "?CALLLOOKUP", "?ItemFromDesc")
                          .promptAt(16, y + 14, 20, 10)
                          .at(40, y + 14, 80, 12)
                          .lookupButtonAt(122, y + 14, 12, 12)
                          .descriptionAt(138, y + 14, 180, 10),
                      aliasItemEntry(&POLimitsRecord::POTo, "To", "?CALLLOOKUP:2", "?ItemToDesc")
                          .promptAt(16, y + 28, 20, 10)
                          .at(40, y + 28, 80, 12)
                          .lookupButtonAt(122, y + 28, 12, 12)
                          .descriptionAt(138, y + 28, 180, 10)},
            .selectBox = "?POL:SelectedPONumbers",
            .controls = {"?POL:POFrom", "?CALLLOOKUP", "?POL:POTo", "?CALLLOOKUP:2"}};
}

RangeBlock categoryRange(int y) {
    return {.parts = {check("?POL:SelectedCat", POL.SelectedCat, "Select Categories").at(8, y, 80, 12),
                      categoryCombo(&POLimitsRecord::CatFrom, "From").promptAt(16, y + 14, 20, 10).at(40, y + 14, 90, 12),
                      categoryCombo(&POLimitsRecord::CatTo, "To").promptAt(138, y + 14, 12, 10).at(152, y + 14, 90, 12)},
            .selectBox = "?POL:SelectedCat",
            .controls = {"?POL:CatFrom", "?POL:CatTo"}};
}

RangeBlock locationRange(int y) {
    return {.parts = {check("?POL:SelectedCostCodes", POL.SelectedCostCodes, "Select Locations").at(8, y, 80, 12),
                      locationEntry(&POLimitsRecord::CostCodeFrom, "From", "?CALLLOOKUP:3").promptAt(16, y + 14, 20, 10)
                          .at(40, y + 14, 60, 12).lookupButtonAt(102, y + 14, 12, 12),
                      locationEntry(&POLimitsRecord::CostCodeTo, "To", "?CALLLOOKUP:4").promptAt(138, y + 14, 12, 10)
                          .at(152, y + 14, 60, 12).lookupButtonAt(214, y + 14, 12, 12)},
            .selectBox = "?POL:SelectedCostCodes",
            .controls = {"?POL:CostCodeFrom", "?CALLLOOKUP:3", "?POL:CostCodeTo", "?CALLLOOKUP:4"}};
}

RangeBlock fiscalPeriodRange(const FiscalPeriodRange& range) {
    const int row = range.y + 14;
    const FieldPart from =
        spin(range.from, "From", range.picture, 0, 0).promptAt(16, row, 20, 10).at(40, row, 40, 12).history();
    const FieldPart to = spin(range.to, "To", range.picture, 0, 0)
                             .promptAt(range.toX, row, 12, 10)
                             .at(range.toX + 14, row, 40, 12)
                             .history();
    const std::string select = "?" + fieldRef(range.select).name();
    return {.parts = {check(select, POL.*range.select, "Select Fiscal Periods").at(8, range.y, 90, 12).history(), from,
                      fiscalPeriodButton(range.fromButton, from.useName(), POL.*range.from).at(82, row, 12, 12), to,
                      fiscalPeriodButton(range.toButton, to.useName(), POL.*range.to).at(range.toX + 56, row, 12, 12)},
            .selectBox = select,
            .controls = {from.useName(), range.fromButton, to.useName(), range.toButton}};
}

}  // namespace krv
