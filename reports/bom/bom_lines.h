#pragma once
// The priced lines of a bill of materials and what a format asks of them: the lines the
// report types gather (BomLineQueue), the price of an item (its preferred vendor's line, or
// its own default purchase price), and the format's item selection, user-defined limits and
// excluded categories, read once per run.
//
//     BomLimits limits = BomLimits::ofFormat();        // the format in POL
//     BomLine line = pricedLine(INM1, noneSelected, status);   // price, supplier and vendor of the item
//     if (limits.selects(INM.ItemID)) ...
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/files_in_use.h"
#include "items/preferred_vendor.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/data/read_status.h"
#include "records/file_managers.h"
#include "records/in_master.h"
#include "records/vocabularies.h"
#include "reports/formats/limit_range.h"

namespace krv {

// One priced line of the report.
struct BomLine {
    FixedString<15> PQITEMID;
    FixedString<60> PQDESCRIPTION;
    FixedString<60> PQSUPPLIER;       // "(" + vendor id + ") " + name, or why there is none
    std::uint32_t PQVENDORID = 0;     // 0 for none
    FixedString<50> PQVENDORNAME;
    FixedString<20> PQVENDORCATALOG;
    FixedString<10> PQUNIT;
    PackedDecimal<15, 2> PQQUANTITY;
    PackedDecimal<15, 4> PQPRICE;
    PackedDecimal<31, 2> PQEXTENDED;  // wider than the report prints, so that no amount becomes 0
    FixedString<15> PQPARENTITEMID;   // the bundle, or the job, the line belongs to
    std::uint8_t PQMASK = 0;          // 1: its component detail is not printed
    PackedDecimal<15, 2> PQBUDGET;
    int level = 0;                    // the tree level an item scope prints it at; 0 elsewhere
};

using BomLineQueue = std::vector<BomLine>;

// The supplier text of a line without a preferred vendor.
inline constexpr std::string_view noneSelected = "None Selected";
inline constexpr std::string_view notSpecified = "Not Specified";
inline constexpr std::string_view bundleMember = "(This is a Bundle Item)";

// A line of `item` (its id, description and unit) priced at its preferred vendor's line:
// the supplier, vendor and catalogue set; without one at the item's default purchase price,
// with `missing` as the supplier. Quantity and amount are left 0. A failed read of the vendor
// lines or the vendor is added to `status`.
BomLine pricedLine(const INMasterRecord& item, std::string_view missing, ReadStatus& status);
// The same line priced at `vendor`, the item's preferred vendor.
BomLine pricedLine(const INMasterRecord& item, const VendorChoice& vendor, std::string_view missing);

// The files pricing reads (vendor lines, vendors, the item alias) open and in use for a
// whole pass, so that the price lookups and the bundle explosion do not close and open them
// per item. A file that cannot be opened leaves its reads blank, as a missing row would.
class PricingFiles {
public:
    PricingFiles() { (void)files_.open(); }

private:
    FilesInUse files_{&AccessINVendor, &AccessAPVendor, &AccessINMasterAlias};
};

// The item `itemId` read into the alias buffer INM1; a missing item leaves it cleared, and a
// read that failed is added to `status`.
bool readAlias(std::string_view itemId, ReadStatus& status);

// What the format in POL asks of the items.
struct BomLimits {
    AssemblyType kind = AssemblyType::Bundle;  // the items reported on: bundles or assemblies
    int selection = 0;                 // 0 all, 1 range, 2 list
    TextRange range = TextRange::everything();
    std::set<std::string> SelectedItemQueue;   // the range's or the list's item ids
    std::vector<std::pair<int, std::string>> userDefined;   // field number 1 to 15, value
    std::vector<std::string> excludedCategories;
    TextRange categories = TextRange::everything();            // "Select Categories"
    bool withInactive = true;                                  // "Include Inactive"
    std::optional<BomSorting> sorting = BomSorting::ByBundle;  // none for a letter of no listing
    bool detailed = false;             // "Include Component Detail"
    bool excludeSubComponents = false;
    std::string jobId;

    ReadStatus read;  // a failed read of the format's list rows

    // Reads the format in POL and its list rows; `lines` receives the parameter lines after
    // the menu and title lines. A list row that could not be read leaves `read` failed: the
    // limits are then not whole, and the report stops on them.
    static BomLimits ofFormat(std::vector<std::string>& lines);

    bool anySelection() const { return selection != 0; }
    bool inSelection(std::string_view itemId) const { return SelectedItemQueue.count(clip(itemId)) != 0; }
    // The item passes the format's item selection (every item when there is none).
    bool selects(std::string_view itemId) const { return !anySelection() || inSelection(itemId); }
    // The item in INM passes the user-defined limits.
    bool userDefinedMatch() const;
    // The item in INM is of the kind the format reports on.
    bool ofKind(const INMasterRecord& item) const;
    bool excluded(std::string_view category) const;
    // The item is active (or inactive items are included) and of a selected category: the
    // limits the parameter lines state.
    bool statedLimitsHold(const INMasterRecord& item) const;
};

// The items the format's item selection holds, in id order, that pass the stated limits and
// that `accept` takes (the item in INM); then `each` for every one of them, the item read again into INM, until it
// answers false. The ids are gathered first, so that `each` may read the item file as it likes. A failed read of the
// items ends the walk, as they are gathered or as one is read again (an item gone meanwhile is
// passed over).
ReadStatus forEachSelectedItem(const BomLimits& limits, const std::function<bool()>& accept,
                               const std::function<bool()>& each);

}  // namespace krv
