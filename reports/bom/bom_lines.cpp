#include "reports/bom/bom_lines.h"

#include "frame/row_lookup.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/key_order.h"
#include "records/in_master.h"
#include "records/jc_header.h"
#include "records/lim_list.h"
#include "records/po_limits.h"
#include "records/user_def.h"

namespace krv {
namespace {

constexpr std::size_t lineWidth = 60;

// Ends a walk of the format's rows: its failure kept in `status`; after the end of the rows the
// thread's error cleared.
void endWalk(const ReadStatus& walk, ReadStatus& status) {
    if (walk.failed())
        status.add(walk);
    else
        clearError();
}

// The format's list rows of `type`, in key order; a failed read ends them, kept in `status`.
template <class Each>
void forEachListRow(std::string_view type, ReadStatus& status, Each each) {
    const std::uint32_t limitId = POL.LimitID.get();
    LimList.clear();
    LL.LimitFile = "POLimits";
    LL.LimitID = limitId;
    LL.LimitType = type;
    ReadStatus rows;
    if (rows.took(LimList.set(LimListRecord::KeyLimit)))
        while (rows.took(LimList.next()) && LL.LimitFile == "POLimits" && LL.LimitID.get() == limitId &&
               LL.LimitType == type)
            each();
    endWalk(rows, status);
}

// The description of the item whose id leads `id`, blank when none has it.
std::string itemDescription(std::string_view id, ReadStatus& status) {
    INMaster.clear();
    INM.ItemID = id.substr(0, 15);
    return lookUp(INMaster, INMasterRecord::KeyItemID, status) ? INM.Description.clipped() : std::string{};
}

std::string userDefinedPrompt(int field, ReadStatus& status) {
    UserDef.clear();
    USD.File = "INMaster";
    if (!lookUp(UserDef, UserDefRecord::KeyFile, status)) return {};
    const FixedString<40>* prompts[] = {&USD.U1, &USD.U2,  &USD.U3,  &USD.U4,  &USD.U5,  &USD.U6,  &USD.U7, &USD.U8,
                                        &USD.U9, &USD.U10, &USD.U11, &USD.U12, &USD.U13, &USD.U14, &USD.U15};
    return prompts[field - 1]->clipped();
}

const FixedString<40>& userField(const INMasterRecord& item, int field) {
    const FixedString<40>* fields[] = {&item.UD1, &item.UD2,  &item.UD3,  &item.UD4,  &item.UD5,
                                       &item.UD6, &item.UD7,  &item.UD8,  &item.UD9,  &item.UD10,
                                       &item.UD11, &item.UD12, &item.UD13, &item.UD14, &item.UD15};
    return *fields[field - 1];
}

bool validField(long field) { return field >= 1 && field <= 15; }

}  // namespace

bool readAlias(std::string_view itemId, ReadStatus& status) {
    INMasterAlias.clear();
    INM1.ItemID = itemId;
    return lookUp(INMasterAlias, INMasterRecord::KeyItemID, status);
}

BomLine pricedLine(const INMasterRecord& item, std::string_view missing, ReadStatus& status) {
    return pricedLine(item, PreferredVendor(item, status), missing);
}

BomLine pricedLine(const INMasterRecord& item, const VendorChoice& vendor, std::string_view missing) {
    BomLine line;
    line.PQITEMID = item.ItemID;
    line.PQDESCRIPTION = item.Description;
    line.PQUNIT = item.Unit.view();
    line.PQPRICE = vendor.price.get();
    if (vendor.vendorId != 0) {
        line.PQVENDORID = vendor.vendorId;
        line.PQVENDORNAME = vendor.vendorName;
        line.PQVENDORCATALOG = vendor.catalog;
        line.PQSUPPLIER = "(" + std::to_string(vendor.vendorId) + ") " + vendor.vendorName.clipped();
    } else {
        line.PQSUPPLIER = missing;
    }
    return line;
}

BomLimits BomLimits::ofFormat(std::vector<std::string>& lines) {
    BomLimits limits;
    auto add = [&lines](const std::string& line) { lines.push_back(line.substr(0, std::min(line.size(), lineWidth))); };
    const std::optional<BomReport> report = storedAs<BomReport>(POL.Sequence.view());
    if (report == BomReport::BillOfMaterials) {
        add("Bill of Materials Report");
    } else if (report == BomReport::ItemScope) {
        add("Item Scope of Supply Report Report");
    } else if (report == BomReport::JobScope) {
        add("Job Scope of Supply Report");
        JCHeader.clear();
        JCH.JobID = POL.JobFrom;
        lookUp(JCHeader, JCHeaderRecord::KeyJobID, limits.read);
        add("for Job (" + POL.JobFrom.clipped() + ") " + JCH.JobName.clipped());
    }
    limits.kind = POL.SelectedRef.value != 0 ? AssemblyType::Assembly : AssemblyType::Bundle;
    add(limits.kind == AssemblyType::Assembly ? "Reporting on \"Assembly\" Items" : "Reporting on \"Bundle\" Items");

    // The selection holds what the range holds: a blank To has no bound.
    limits.selection = POL.SelectedPONumbers.value <= 2 ? POL.SelectedPONumbers.value : 0;
    if (limits.selection == 0) {
        add("Includes All Items");
    } else if (limits.selection == 1) {
        const std::string from = POL.POFrom.clipped(), to = POL.POTo.clipped();
        limits.range = TextRange::of(1, from.substr(0, std::min<std::size_t>(from.size(), 15)), to.substr(0, std::min<std::size_t>(to.size(), 15)));
        if (POL.POFrom == POL.POTo) {
            add("Selected Item: (" + from + ") " + itemDescription(from, limits.read));
        } else {
            add("Selected Items From: (" + from + ") " + itemDescription(from, limits.read));
            add("               To: (" + to + ") " + itemDescription(to, limits.read));
        }
        INMaster.clear();
        INM.ItemID = limits.range.from();
        ReadStatus items;
        if (items.took(INMaster.set(INMasterRecord::KeyItemID, &INMasterRecord::ItemID)))
            while (items.took(INMaster.next()) && !limits.range.beyond(INM.ItemID.view()))
                limits.SelectedItemQueue.insert(INM.ItemID.clipped());
        endWalk(items, limits.read);
    } else {
        add("Selected Item(s):");
        std::vector<std::string> listed;
        forEachListRow("ItemID", limits.read, [&] { listed.push_back(LL.StringValue.clipped()); });
        for (const std::string& id : listed) {
            const std::string itemId = id.substr(0, std::min<std::size_t>(id.size(), 15));
            add("(" + itemId + ") " + itemDescription(itemId, limits.read));
            limits.SelectedItemQueue.insert(itemId);
        }
    }
    if (POL.SelectedCat.value == 1) {
        limits.categories = TextRange::of(1, POL.CatFrom.view(), POL.CatTo.view());
        add(POL.CatFrom == POL.CatTo ? "Selected Category: " + POL.CatFrom.clipped()
                                     : "Selected Categories: " + POL.CatFrom.clipped() + " TO " + POL.CatTo.clipped());
    }
    limits.withInactive = POL.Unreconciled.value != 0;
    if (!limits.withInactive) add("Inactive Items Excluded");
    std::vector<std::pair<long, std::string>> userRows;
    forEachListRow("INMasterUD", limits.read,
                   [&] { userRows.emplace_back(LL.NumericValue, LL.StringValue.clipped()); });
    for (const auto& [field, value] : userRows) {
        if (!validField(field)) {
            add("Item User Defined:");
            continue;
        }
        add("Item User Defined: " + userDefinedPrompt(static_cast<int>(field), limits.read) + " = " + value);
        limits.userDefined.emplace_back(static_cast<int>(field), value);
    }
    forEachListRow("Categories", limits.read, [&] { limits.excludedCategories.push_back(LL.StringValue.clipped()); });
    limits.sorting = storedAs<BomSorting>(POL.SortDetail.view());
    limits.detailed = POL.FullyReconciled.value != 0;
    limits.excludeSubComponents = POL.PartiallyReconciled.value != 0;
    limits.jobId = POL.JobFrom.clipped();
    return limits;
}

bool BomLimits::userDefinedMatch() const {
    for (const auto& [field, value] : userDefined)
        if (upper(userField(INM, field).clipped()) != upper(value)) return false;
    return true;
}

bool BomLimits::ofKind(const INMasterRecord& item) const { return holds(item.AssemblyType, kind); }

bool BomLimits::statedLimitsHold(const INMasterRecord& item) const {
    return (withInactive || item.Active.value != 0) && categories.contains(item.Category.view());
}

bool BomLimits::excluded(std::string_view category) const {
    for (const std::string& excludedCategory : excludedCategories)
        if (compareKeyText(category, excludedCategory) == 0) return true;
    return false;
}

ReadStatus forEachSelectedItem(const BomLimits& limits, const std::function<bool()>& accept,
                               const std::function<bool()>& each) {
    std::vector<std::string> ids;
    INMaster.clear();
    INM.ItemID = limits.selection == 1 ? limits.range.from() : std::string{};
    ReadStatus status;
    if (status.took(INMaster.set(INMasterRecord::KeyItemID))) {
        while (status.took(INMaster.next())) {
            if (limits.selection == 1 && limits.range.beyond(INM.ItemID.view())) break;
            if (limits.selection == 2 && !limits.inSelection(INM.ItemID.view())) continue;
            if (limits.statedLimitsHold(INM) && accept()) ids.push_back(INM.ItemID.clipped());
        }
    }
    if (status.failed()) return status;
    clearError();
    for (const std::string& id : ids) {
        INMaster.clear();
        INM.ItemID = id;
        if (!status.took(INMaster.get(INMasterRecord::KeyItemID))) {
            if (status.failed()) return status;
            continue;  // gone meanwhile
        }
        if (!each()) return {};
    }
    clearError();
    return {};
}

}  // namespace krv
