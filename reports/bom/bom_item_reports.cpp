#include "reports/bom/bom_item_reports.h"

#include <unordered_map>

#include "frame/figure_tests.h"
#include "items/bundle_tree.h"
#include "records/globals.h"
#include "records/in_asmbly.h"
#include "records/in_master.h"
#include "reports/bom/bom_listings.h"

namespace krv {
namespace {

// The bundle's own price line: from its preferred vendor, else its default purchase price
// when it has one (one too wide for its field is had, and prints as the overflow mark); none
// otherwise.
ReadStatus addOwnPrice(BomLineQueue& lines) {
    ReadStatus status;
    BomLine line = pricedLine(INM, noneSelected, status);
    if (status.failed()) return status;
    if (line.PQVENDORID != 0) {
        line.PQDESCRIPTION = "Price from Highest Priority Vendor";
    } else if (!isZeroFigure(INM.DefaultPurchasePrice.get())) {
        line.PQDESCRIPTION = "Default Purchase Price";
    } else {
        return status;
    }
    line.PQVENDORCATALOG.clear();
    line.PQPARENTITEMID = INM.ItemID;
    line.PQQUANTITY = Decimal(1);
    line.PQEXTENDED = line.PQPRICE.get();
    lines.push_back(line);
    return status;
}

ReadStatus addComponents(BomLineQueue& lines, const BomLimits& limits, bool excluded) {
    const FixedString<15> parent = INM.ItemID;
    INAsmbly.clear();
    INA.ItemID = parent;
    ReadStatus status;
    if (!status.took(INAsmbly.set(INAsmblyRecord::KeyItemID))) return status;
    while (status.took(INAsmbly.next()) && INA.ItemID == parent) {
        if (!readAlias(INA.MemberItemID.clipped(), status) && status.failed()) return status;
        BomLine line;
        if (limits.ofKind(INM1)) {
            line.PQSUPPLIER = bundleMember;
        } else {
            line = pricedLine(INM1, noneSelected, status);
            if (status.failed()) return status;
            line.PQVENDORCATALOG.clear();
            line.PQQUANTITY = Decimal::fromDouble(INA.Quantity).rounded(2);
            line.PQEXTENDED = (line.PQQUANTITY.get() * line.PQPRICE.get()).rounded(2);
        }
        line.PQITEMID = INA.MemberItemID;
        line.PQDESCRIPTION = INM1.Description;
        line.PQPARENTITEMID = parent;
        line.PQMASK = excluded ? 1 : 0;
        lines.push_back(line);
    }
    if (!status.failed()) clearError();
    return status;
}

}  // namespace

ReadStatus billOfMaterials(BomPages& pages, const BomLimits& limits) {
    pages.start("Component Bill of Materials", false);
    const PricingFiles pricing;
    BomLineQueue lines;
    long long done = 0;
    const long long count = INMaster.records();
    ReadStatus components;
    ReadStatus items = forEachSelectedItem(
        limits, [&] { return limits.userDefinedMatch() && limits.ofKind(INM); },
        [&] {
            const bool excluded = limits.excluded(INM.Category.view());
            components = addOwnPrice(lines);
            if (!components.failed()) components = addComponents(lines, limits, excluded);
            return !components.failed() && pages.keepGoing(++done, count);
        });
    items.add(components);
    if (items.failed()) return items;
    return listLines(pages, lines, limits.sorting);
}

ReadStatus itemScopeOfSupply(BomPages& pages, const BomLimits& limits, ItemTree tree) {
    pages.start("Project Final Assembly Bill of Materials", false);
    // The expand flag shares its global with the favourite a format list was opened for.
    const std::uint16_t favourite = GLO.GLOBALREPORTLIMIT;
    const PricingFiles pricing;
    long long done = 0;
    const long long count = INMaster.records();
    ReadStatus exploded, described;
    ReadStatus items = forEachSelectedItem(
        limits, [] { return true; },
        [&] {
            if (tree == ItemTree::Exploded) {
                GLO.GLOBALREPORTLIMIT = limits.detailed ? 1 : 0;
                auto bundles = lockBundleQueues();
                if (exploded = explodeItem(*bundles); exploded.failed()) return false;
                BUILDDISPLAYQ();
            }
            if (done > 0) pages.pageBreak();
            const std::string heading = "(" + INM.ItemID.clipped() + ") " + INM.Description.clipped();
            pages.subtitle("Item " + heading);
            pages.bundleHeader(heading, std::nullopt, true);
            Decimal total;
            std::vector<BomLine> shown;
            {
                auto bundles = lockBundleQueues();
                std::unordered_map<std::uint32_t, const SQRow*> byRecordId;
                for (const SQRow& row : bundles->SQ.rows()) byRecordId.emplace(row.SQRECORDID, &row);
                for (const DQRow& row : bundles->DQ.rows()) {
                    const auto found = byRecordId.find(row.DQSQRECORDID);
                    if (found == byRecordId.end()) continue;
                    const SQRow* source = found->second;
                    BomLine line;
                    line.level = source->SQLEVEL;
                    line.PQITEMID = levelItem(*source, source->SQLEVEL);
                    line.PQVENDORID = source->SQVENDORID;
                    line.PQVENDORNAME = source->SQVENDORNAME;
                    line.PQVENDORCATALOG = source->SQVENDORCATALOG;
                    if (source->SQVENDORID != 0)
                        line.PQSUPPLIER = "(" + std::to_string(source->SQVENDORID) + ") " + source->SQVENDORNAME.clipped();
                    line.PQQUANTITY = source->SQQUANTITY.get();
                    line.PQPRICE = source->SQUNITPRICE.get();
                    line.PQEXTENDED = source->SQEXTENDEDPRICE.get();
                    if (source->SQLEVEL == 1) total += source->SQEXTENDEDPRICE.get();
                    shown.push_back(line);
                }
            }
            for (BomLine& line : shown) {
                if (!readAlias(line.PQITEMID.clipped(), described) && described.failed()) return false;
                line.PQDESCRIPTION = INM1.Description;
                line.PQUNIT = INM1.Unit.view();
                pages.detail(line, true);
            }
            pages.grandTotal("", total, true);
            return pages.keepGoing(++done, count);
        });
    GLO.GLOBALREPORTLIMIT = favourite;
    items.add(exploded);
    items.add(described);
    return items;
}

}  // namespace krv
