/*
 * Keeps a private copy of a bundle's source and display rows. build and change run the shared
 * builders under lockBundleQueues and copy the shared SQ, DQ and total back. share pushes the
 * private source rows into the shared queues and lays them out. sourceAt, rowOf and field read
 * only the private copies.
 */
#include "items/own_bundle_tree.h"

#include "items/bundle_tree.h"
#include "platform/runtime/ui/value_text.h"
#include "records/globals.h"

namespace krv {

void OwnBundleTree::takeShared(BundleQueues& bundles) {
    source_ = bundles.SQ.rows();
    shown_ = bundles.DQ.rows();
    total_ = bundles.BundleTotal.get();
}

void OwnBundleTree::build() {
    auto bundles = lockBundleQueues();
    // The build runs with the report limit at 0, and the limit is put back afterward.
    const std::uint16_t limit = GLO.GLOBALREPORTLIMIT;   // also the formats' favourite: kept
    GLO.GLOBALREPORTLIMIT = 0;
    BUILDSOURCEQ();
    GLO.GLOBALREPORTLIMIT = limit;
    takeShared(*bundles);
}

void OwnBundleTree::share() const {
    auto bundles = lockBundleQueues();
    // The shared source queue is replaced wholesale by this copy before the display build.
    bundles->SQ.free();
    for (const SQRow& row : source_) bundles->SQ.add(row);
    bundles->BundleTotal = total_;
    BUILDDISPLAYQ();
}

bool OwnBundleTree::change(Change change, int row) {
    const SQRow* chosen = sourceAt(row);
    bool changed = false;
    for (SQRow& source : source_) {
        const bool expanded = source.SQEXPANDED == 1;
        bool flip = false;
        switch (change) {
        case Change::ExpandAll: flip = source.SQEXPANDED == 0; break;
        case Change::ContractAll: flip = expanded; break;
        default:
            if (!chosen || source.SQRECORDID != chosen->SQRECORDID || !source.SQISBUNDLE) break;
            // Toggle always flips the chosen bundle; Expand flips it only when contracted, and
            // Contract only when expanded. Every source row with the chosen record id is affected.
            flip = change == Change::Toggle || (change == Change::Expand) != expanded;
            break;
        }
        if (!flip) continue;
        source.SQEXPANDED = expanded ? 0 : 1;
        changed = true;
    }
    if (!changed) return false;
    auto bundles = lockBundleQueues();
    share();
    // The new display rows are copied back while the lock is held.
    shown_ = bundles->DQ.rows();
    return true;
}

const SQRow* OwnBundleTree::sourceAt(int row) const {
    if (row < 1 || static_cast<std::size_t>(row) > shown_.size()) return nullptr;
    // Display rows are mapped to source rows by record id.
    const std::uint32_t id = shown_[static_cast<std::size_t>(row - 1)].DQSQRECORDID;
    for (const SQRow& source : source_)
        if (source.SQRECORDID == id) return &source;
    return nullptr;
}

int OwnBundleTree::rowOf(const std::string& memberId) const {
    // Matches the member id in parentheses as it appears in the description, for example "(NUT)".
    const std::string shown = "(" + memberId + ")";
    for (std::size_t n = 0; n < shown_.size(); ++n)
        if (shown_[n].DQDESCRIPTION.str().find(shown) != std::string::npos) return static_cast<int>(n + 1);
    return 0;
}

std::string OwnBundleTree::field(std::size_t row, std::size_t field) const {
    if (row < 1 || row > shown_.size()) return {};
    const DQRow& shown = shown_[row - 1];
    const DQColours* colours[] = {&shown.DQDESCRIPTION_COLOURS, &shown.DQQUANTITY_COLOURS, &shown.DQUNITNAME_COLOURS,
                                  &shown.DQUNITPRICE_COLOURS, &shown.DQEXTENDEDPRICE_COLOURS};
    // field packs a column and a part: field 7 is column 1 (quantity), part 2 (the normal
    // background). Part 0 is the value, and parts 1 to 4 are NFG, NBG, SFG and SBG.
    const std::size_t column = field / 5, part = field % 5;
    if (column >= 5) return {};
    if (part > 0) {
        const DQColours& c = *colours[column];
        const std::int32_t colour[] = {c.NFG, c.NBG, c.SFG, c.SBG};
        return std::to_string(colour[part - 1]);
    }
    switch (column) {
    case 0: return ui::valueText(shown.DQDESCRIPTION);
    case 1: return ui::valueText(shown.DQQUANTITY);
    case 2: return ui::valueText(shown.DQUNITNAME);
    case 3: return ui::valueText(shown.DQUNITPRICE);
    default: return ui::valueText(shown.DQEXTENDEDPRICE);
    }
}

}  // namespace krv
