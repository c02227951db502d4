#pragma once
// The limit controls the reports' format forms share: item and location entries that check
// themselves against their files (a value no row has opens the picker on it) with a lookup
// button beside them, and the category combos over the "INM Category" drop list, which also
// take a typed category and are offered to the auto-entry kit.
//
//     itemEntry(&POLimitsRecord::POFrom, "From", "?CALLLOOKUP").at(40, 54, 80, 12).lookupButtonAt(122, 54, 12, 12),
//     locationEntry(&POLimitsRecord::CostCodeFrom, "From", "?CALLLOOKUP:3").at(...),
//     categoryCombo(&POLimitsRecord::CatFrom, "From").at(40, 88, 90, 12),
//     dateSpin(&POLimitsRecord::DateFrom, "From").at(40, 132, 60, 12).history(),
//     fiscalPeriodButton("?CALLLOOKUP:3", "?POL:RefFrom", POL.RefFrom).at(82, 132, 12, 12),
#include <string>
#include <vector>

#include "frame/form/form.h"
#include "platform/runtime/core/fixed_string.h"
#include "records/po_limits.h"

namespace krv {

// An item id of a range, looked up in INMaster, kept in the history and the auto-entry.
form::FieldPart itemEntry(FixedString<20> POLimitsRecord::*member, std::string prompt, std::string button);

// A location id of a range, looked up in INLoc, kept in the history and the auto-entry.
form::FieldPart locationEntry(FixedString<10> POLimitsRecord::*member, std::string prompt, std::string button);

// A date of a range: a spin box in "@d1b" stepping by days with the arrow keys.
form::FieldPart dateSpin(DateField POLimitsRecord::*member, std::string prompt);

// A category of a range: the "INM Category" values, or a text typed that none of them is,
// kept in the history.
// While it has the focus, REPORTFILTER names that drop list for the suite's list editor.
form::DropListPart categoryCombo(FixedString<50> POLimitsRecord::*member, std::string prompt);

// The general ledger's fiscal-period picker, called directly on the period in `bound` (its
// low 16 bits); the period chosen replaces the bound, a picker given up leaves it.
form::ButtonPart fiscalPeriodButton(std::string useName, std::string entryUseName, ULong& bound);

// Gives the fiscal-period spins `from` and `to` of `form` the range of the periods on file,
// the lowest to the highest (0 to 0 when there is none). Called as the form opens: a failed
// read of the periods is shown and the form withdrawn.
void fitFiscalPeriodSpins(form::DeclaredForm& form, int from, int to);

// The To entry of a range that, filled from its From as it gets the focus, shows the From's
// description beside it too.
struct DescriptionFill {
    std::string to;
    std::string fromDescription;
    std::string toDescription;
};

// The ranges of a format form, each a "Select" box at `y` over the captioned group box that
// holds its From and To (34 dialog units in all); the box enables the group.
struct RangeBlock {
    std::vector<form::Part> parts;
    std::string selectBox;
    std::vector<std::string> controls;
    std::vector<DescriptionFill> descriptionFills = {};
};
// A range of the form's own: the box `select` (use name `selectBox`) at `y`, and under it the
// group box `group` titled `caption` at `x` holding the parts `held`, their first line at y + 20.
struct GroupedRange {
    form::Part select;
    std::string selectBox;
    std::string group;
    std::string caption;
    int x = 8;  // the group box's
    int y = 0;
    int height = 22;
    int width = 244;
    std::vector<form::Part> held = {};
};
RangeBlock groupedRange(GroupedRange range);
constexpr int groupTop = 12;  // a range's group box below its select box
constexpr int heldTop = 20;   // the first line the group box holds

// POL:SelectedPONumbers, ?ITEMGROUP "Items": POL:POFrom, POL:POTo (?CALLLOOKUP, ?CALLLOOKUP:2)
RangeBlock itemRange(int y);
// The item range looked up through the items' alias (INMasterAlias and its picker), From over
// To, each with its item's description beside it (?ItemFromDesc, ?ItemToDesc): 48 units.
RangeBlock aliasItemRange(int y);
// The item range of itemRange, looked up through the items' alias.
RangeBlock aliasPickedItemRange(int y);
// POL:SelectedCat, ?CATEGORYGROUP "Categories": POL:CatFrom, POL:CatTo
RangeBlock categoryRange(int y);
// POL:SelectedCostCodes, ?LOCATIONGROUP "Locations": POL:CostCodeFrom, POL:CostCodeTo (?CALLLOOKUP:3, :4)
RangeBlock locationRange(int y);

// A range of fiscal periods: the box `select` ("Select Fiscal Periods") at `y` over the group
// `group` ("Fiscal Periods") of the spins `from` and `to`, each with its period picker button
// beside it, the To's prompt at `toX`. The form fits the spins to the periods on file when it opens
// (fitFiscalPeriodSpins).
//
//     spec.add(fiscalPeriodRange({.select = &POLimitsRecord::SelectedRef, .from = &POLimitsRecord::RefFrom,
//                                 .to = &POLimitsRecord::RefTo, .picture = "@n_5b", .y = 72, .toX = 110}));
struct FiscalPeriodRange {
    Byte POLimitsRecord::*select;
    ULong POLimitsRecord::*from;
    ULong POLimitsRecord::*to;
    std::string picture;  // the spins'
    int y = 0;
    int toX = 100;
    std::string fromButton = "?CALLLOOKUP:3";
    std::string toButton = "?CALLLOOKUP:4";
    std::string group = "?FPGROUP";
};
RangeBlock fiscalPeriodRange(const FiscalPeriodRange& range);

}  // namespace krv
