/*
 * Explodes a bundle into a priced tree kept in three queues. fillComponentCache copies every
 * component row into AQ with its member's bundle flag and preferred-vendor price. Explosion walks
 * AQ depth first from the item, adding one SQ row per member occurrence, with its path in the five
 * level slots and its quantity multiplied down that path. SQ is then sorted by path, and bundles
 * without a price take their members' sums. BUILDDISPLAYQ turns SQ into the indented, striped rows
 * of DQ, skipping rows under a contracted bundle.
 */
#include "items/bundle_tree.h"

#include <string>

#include "frame/failed_read_warning.h"
#include "frame/figure_tests.h"
#include "frame/row_striping.h"
#include "frame/wait_cursor.h"
#include "items/item_rules.h"
#include "items/preferred_vendor.h"
#include "platform/classlib/levels.h"
#include "records/file_managers.h"
#include "records/globals.h"
#include "records/vocabularies.h"

namespace krv {

namespace {

constexpr int deepestLevel = 5;

// The path slot of `level` (1 to 5), writable when the row is.
template <class Row>
auto& levelSlot(Row& row, int level) {
    // Any level other than 1 to 4 falls to the fifth slot.
    switch (level) {
        case 1: return row.SQLEVEL1ITEM;
        case 2: return row.SQLEVEL2ITEM;
        case 3: return row.SQLEVEL3ITEM;
        case 4: return row.SQLEVEL4ITEM;
        default: return row.SQLEVEL5ITEM;
    }
}

// Reads `itemId` into the thread's INMasterAlias buffer; a missing item leaves the buffer
// blank, never the item read before. A failed read is kept in `status`.
void readMember(std::string_view itemId, ReadStatus& status) {
    INM1.ItemID = itemId;
    if (status.took(AccessINMasterAlias.TryFetch(INM1.KeyItemID))) return;
    AccessINMasterAlias.PrimeRecord();
}

// Every component row of the file, in file order, priced through its member; the first
// failed read ends it.
ReadStatus fillComponentCache(Queue<AQRow>& aq) {
    ReadStatus status;
    AccessINAsmbly.Open();
    const bool positioned = status.took(AccessINAsmbly.SetKeyStart(INA.KeyRecordID));
    while (positioned && status.took(AccessINAsmbly.TryNext())) {
        AQRow& row = aq.buffer();
        // The row is reset so a member not on file takes no vendor or price from the row before.
        row = AQRow{};
        row.AQITEMID = INA.ItemID;
        row.AQMEMBERITEMID = INA.MemberItemID;
        row.AQQUANTITY = INA.Quantity;
        row.AQUNITNAME = INA.UnitName;
        readMember(INA.MemberItemID.clipped(), status);
        row.AQISBUNDLE = assemblyTypeOf(INM1) == AssemblyType::Bundle ? 1 : 0;
        // readMember blanks the buffer for a missing member, so that member gets no price or
        // vendor.
        if (!INM1.ItemID.blank()) {
            VendorChoice vendor = PreferredVendor(INM1, status);
            row.AQUNITPRICE = vendor.price.get();
            row.AQVENDORID = vendor.vendorId;
            row.AQVENDORNAME = vendor.vendorName;
            row.AQVENDORCATALOG = vendor.catalog;
        }
        // The row in progress is dropped on a failure, so AQ holds only complete rows.
        if (status.failed()) break;
        aq.add();
    }
    AccessINAsmbly.Close();
    return status;
}

// Adds the members of `parentId` at `level` below the path of `parent`, depth first.
class Explosion {
public:
    Explosion(BundleQueues& queues, std::uint8_t expanded) : queues_(queues), expanded_(expanded) {}

    // A failed read of a member, which ended the explosion.
    const ReadStatus& status() const { return status_; }

    void membersOf(std::string_view parentId, const SQRow& parent, double parentQuantity, int level) {
        // AQ does not change while it is walked; copy the members first all the same, as
        // each one's explosion adds to SQ through the shared buffer.
        std::vector<AQRow> members;
        for (const AQRow& row : queues_.AQ.rows())
            if (row.AQITEMID == parentId) members.push_back(row);
        for (const AQRow& member : members)
            if (!status_.failed()) add(member, parent, parentQuantity, level);
    }

private:
    void add(const AQRow& member, const SQRow& parent, double parentQuantity, int level) {
        std::string memberId = member.AQMEMBERITEMID.clipped();
        readMember(memberId, status_);
        if (status_.failed()) return;
        // Quantities multiply down the path: 2 of a sub-bundle, each holding 3 of a member, gives
        // 6.
        double quantity = parentQuantity * member.AQQUANTITY;
        // Copying the parent carries its path; this level's slot gets the member and the slots
        // below are cleared, so the path ends here.
        SQRow row = parent;
        // counter_ numbers rows 1, 2, 3 in the order they are added; DQSQRECORDID refers back to
        // this number.
        row.SQRECORDID = ++counter_;
        row.SQDESC = "(" + memberId + ") " + INM1.Description.clipped();
        row.SQISBUNDLE = member.AQISBUNDLE;
        row.SQEXPANDED = expanded_;
        row.SQLEVEL = static_cast<std::uint8_t>(level);
        row.SQQUANTITY = Decimal::fromDouble(quantity);
        row.SQUNITNAME = member.AQUNITNAME;
        row.SQUNITPRICE = member.AQUNITPRICE.get();
        row.SQEXTENDEDPRICE = row.SQUNITPRICE.get() * row.SQQUANTITY.get();
        levelSlot(row, level) = memberId;
        for (int below = level + 1; below <= deepestLevel; ++below) levelSlot(row, below).clear();
        row.SQVENDORID = member.AQVENDORID;
        row.SQVENDORNAME = member.AQVENDORNAME;
        row.SQVENDORCATALOG = member.AQVENDORCATALOG;
        queues_.SQ.add(row);
        // Only bundles are walked further, and not below level 5: a bundle at level 5 becomes a
        // row with no member rows.
        if (assemblyTypeOf(INM1) == AssemblyType::Bundle && level < deepestLevel)
            membersOf(memberId, row, quantity, level + 1);
    }

    BundleQueues& queues_;
    std::uint8_t expanded_;
    std::uint32_t counter_ = 0;
    ReadStatus status_;
};

// Sorting by the first four slots is enough, since a row at level 5 has no rows beneath it to
// follow.
SortOrder<SQRow> treeOrder() {
    return {ascending(&SQRow::SQLEVEL1ITEM), ascending(&SQRow::SQLEVEL2ITEM), ascending(&SQRow::SQLEVEL3ITEM),
            ascending(&SQRow::SQLEVEL4ITEM)};
}

// Whether `row` is a direct member of the level-`level` bundle `bundle`.
bool directMemberOf(const SQRow& row, const SQRow& bundle, int level) {
    // For example, a bundle with path A, B at level 2 has A, B, C as a direct member, but not A,
    // B, C, D.
    for (int above = 1; above <= level; ++above)
        if (!(levelItem(row, above) == levelItem(bundle, above))) return false;
    if (levelItem(row, level + 1).blank()) return false;
    for (int below = level + 2; below <= deepestLevel; ++below)
        if (!levelItem(row, below).blank()) return false;
    return true;
}

// Only level-1 rows count: deeper rows are parts of them, and a rolled-up bundle's price already
// holds its members.
Decimal levelOneTotal(const Queue<SQRow>& sq) {
    PackedDecimal<15, 2> total;
    for (const SQRow& row : sq.rows())
        if (row.SQLEVEL == 1) total = total.get() + row.SQEXTENDEDPRICE.get();
    return total.get();
}

std::string indented(const SQRow& row) {
    // A plain row is indented 4 spaces per level, while a bundle gets one level less plus its
    // mark: at level 2 the mark follows 4 spaces where a plain row has 8.
    if (!row.SQISBUNDLE) return std::string(std::size_t{4} * row.SQLEVEL, ' ') + row.SQDESC.str();
    std::string mark = row.SQEXPANDED == 1 ? "-   " : "+  ";
    return std::string(std::size_t{4} * (row.SQLEVEL - 1u), ' ') + mark + row.SQDESC.str();
}

void stripe(Queue<DQRow>& dq) {
    for (std::size_t n = 1; n <= dq.records(); ++n) {
        dq.get(n);
        DQRow& row = dq.buffer();
        // Striping goes by display position n, so the stripes alternate over the rows actually
        // shown.
        std::int32_t background = RowStriping(n).normalBackground;
        for (DQColours* colours : {&row.DQDESCRIPTION_COLOURS, &row.DQQUANTITY_COLOURS, &row.DQUNITNAME_COLOURS,
                                   &row.DQUNITPRICE_COLOURS, &row.DQEXTENDEDPRICE_COLOURS})
            colours->NBG = background;
        dq.put();
    }
}

}  // namespace

ReadStatus explodeItem(BundleQueues& bundles) {
    WaitCursor wait;
    AccessINMasterAlias.Open();
    bundles.SQ.free();
    bundles.AQ.free();
    // AQ is filled even for an item that is not a bundle; SQ then stays empty and the total is
    // zero.
    ReadStatus status = fillComponentCache(bundles.AQ);
    if (!status.failed() && assemblyTypeOf(INM) == AssemblyType::Bundle) {
        Explosion explosion(bundles, static_cast<std::uint8_t>(GLO.GLOBALREPORTLIMIT & 0xFF));
        // The item itself has no row: the walk starts from a blank path at level 1 with quantity
        // 1.
        explosion.membersOf(INM.ItemID.clipped(), SQRow{}, 1.0, 1);
        status = explosion.status();
        // SQ is sorted before the rollup, which looks for each bundle's members in the rows after
        // it.
        bundles.SQ.sort(treeOrder());
        BundleCostRollup(bundles.SQ);
    }
    if (status.failed()) {
        bundles.SQ.free();
        bundles.AQ.free();
    }
    bundles.BundleTotal = levelOneTotal(bundles.SQ);
    AccessINMasterAlias.Close();
    return status;
}

const FixedString<15>& levelItem(const SQRow& row, int level) { return levelSlot(row, level); }

void BundleCostRollup(Queue<SQRow>& sq) {
    // Level 5 is skipped because level-5 bundles have no member rows to sum.
    for (int level = deepestLevel - 1; level >= 1; --level) {
        for (std::size_t i = 1; i <= sq.records(); ++i) {
            sq.get(i);
            SQRow bundle = sq.buffer();
            // A bundle with a price of its own keeps it.
            if (bundle.SQLEVEL != level || bundle.SQISBUNDLE != 1 || !isZeroFigure(bundle.SQUNITPRICE.get())) continue;
            PackedDecimal<15, 2> sum;
            // rows() is 0-based while get is 1-based, so j = i starts at the row after the bundle.
            // Members at 5 and 7 with a bundle quantity of 3 give a sum of 12 and a unit price of
            // 4.
            for (std::size_t j = i; j < sq.rows().size(); ++j) {
                const SQRow& later = sq.rows()[j];
                if (directMemberOf(later, bundle, level)) sum = sum.get() + later.SQEXTENDEDPRICE.get();
            }
            bundle.SQEXTENDEDPRICE = sum.get();
            Decimal quantity = bundle.SQQUANTITY.get();
            bundle.SQUNITPRICE = quantity.isZero() ? Decimal() : sum.get() / quantity;
            sq.get(i);
            sq.buffer() = bundle;
            sq.put();
        }
    }
}

}  // namespace krv

void BUILDSOURCEQ() {
    using namespace krv;
    auto bundles = lockBundleQueues();
    warnOfFailedRead(explodeItem(*bundles));
    BUILDDISPLAYQ();
}

void BUILDDISPLAYQ() {
    using namespace krv;
    auto bundles = lockBundleQueues();
    WaitCursor wait;
    Queue<DQRow>& dq = bundles->DQ;
    dq.free();
    // hiddenLevel and hiddenId name the contracted bundle being skipped. With bundle B contracted
    // at level 1, later rows deeper than level 1 with B in slot 1 are passed over until a row
    // arrives that is not under it.
    int hiddenLevel = 0;
    FixedString<15> hiddenId;
    for (const SQRow& row : bundles->SQ.rows()) {
        if (hiddenLevel > 0 && row.SQLEVEL > hiddenLevel && levelItem(row, hiddenLevel) == hiddenId) continue;
        hiddenLevel = 0;
        if (row.SQISBUNDLE && row.SQEXPANDED != 1) {
            hiddenLevel = row.SQLEVEL;
            hiddenId = levelItem(row, row.SQLEVEL);
        }
        DQRow& shown = dq.buffer();
        shown.DQDESCRIPTION = indented(row);
        shown.DQQUANTITY = row.SQQUANTITY.get();
        shown.DQUNITNAME = row.SQUNITNAME;
        shown.DQUNITPRICE = row.SQUNITPRICE.get();
        // The extended price is recomputed from unit price and quantity rather than copied from
        // SQEXTENDEDPRICE.
        shown.DQEXTENDEDPRICE = row.SQUNITPRICE.get() * row.SQQUANTITY.get();
        shown.DQSQRECORDID = row.SQRECORDID;
        dq.add();
    }
    stripe(dq);
}
