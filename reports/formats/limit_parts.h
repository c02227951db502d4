#pragma once
// The limit controls the reports' format forms share: item and location entries that check
// themselves against their files (a value no row has opens the picker on it) with a lookup
// button beside them, and the category combos over the "INM Category" drop list, which also
// take a typed category and are offered to the auto-entry kit.
//
//     itemEntry(&POLimitsRecord::POFrom, "From", "?CALLLOOKUP").at(40, 54, 80, 12).lookupButtonAt(122, 54, 12, 12),
//     locationEntry(&POLimitsRecord::CostCodeFrom, "From", "?CALLLOOKUP:3").at(...),
//     categoryCombo(&POLimitsRecord::CatFrom, "From").at(40, 88, 90, 12),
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

// A category of a range: the "INM Category" values, or a text typed that none of them is.
// While it has the focus, REPORTFILTER names that drop list for the suite's list editor.
form::DropListPart categoryCombo(FixedString<50> POLimitsRecord::*member, std::string prompt);

// The general ledger's fiscal-period picker, called directly on the period in `bound` (its
// low 16 bits); the period chosen replaces the bound, a picker given up leaves it.
form::ButtonPart fiscalPeriodButton(std::string useName, std::string entryUseName, ULong& bound);

// Gives the fiscal-period spins `from` and `to` of `form` the range of the periods on file,
// the lowest to the highest (0 to 0 when there is none).
void fitFiscalPeriodSpins(form::DeclaredForm& form, int from, int to);

// The ranges of a format form, each a "Select" box at `y` over its From and To on the line
// below (34 dialog units in all), with the controls the box enables.
struct RangeBlock {
    std::vector<form::Part> parts;
    std::string selectBox;
    std::vector<std::string> controls;
};
RangeBlock itemRange(int y);       // POL:SelectedPONumbers, POL:POFrom, POL:POTo (?CALLLOOKUP, ?CALLLOOKUP:2)
// The item range looked up through the items' alias (INMasterAlias and its picker), From over
// To, each with its item's description beside it (?ItemFromDesc, ?ItemToDesc): 42 units.
RangeBlock aliasItemRange(int y);
RangeBlock categoryRange(int y);   // POL:SelectedCat, POL:CatFrom, POL:CatTo
RangeBlock locationRange(int y);   // POL:SelectedCostCodes, POL:CostCodeFrom, POL:CostCodeTo (?CALLLOOKUP:3, :4)

// A range of fiscal periods: the box `select` ("Select Fiscal Periods") at `y` over the spins
// `from` and `to` on the line below, each with its period picker button beside it, the To's
// prompt at `toX`. The form fits the spins to the periods on file when it opens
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
};
RangeBlock fiscalPeriodRange(const FiscalPeriodRange& range);

}  // namespace krv
