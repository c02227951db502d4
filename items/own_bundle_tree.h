#pragma once
// A window's own copy of a bundle's tree. The bundle queues (records/bundle_queues.h) are
// shared by every session, so a window that showed them directly would show whatever bundle
// another user built last; this keeps the rows the window built, lays them out through the
// shared build under its lock, and is what the window's tree list shows (the format's
// columns: description, quantity, unit, unit price, extended price, each with its colours).
//
//     OwnBundleTree tree;
//     tree.build();                                  // the item in INMaster, contracted
//     window.list(treeList).bind(&tree);
//     tree.change(OwnBundleTree::Change::Toggle, selectedRow);
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/ui/list_rows.h"
#include "records/bundle_queues.h"

namespace krv {

class OwnBundleTree : public ui::ListRows {
public:
    enum class Change { Toggle, Expand, Contract, ExpandAll, ContractAll };

    // Explodes the item in the INMaster buffer with every sub-bundle contracted;
    // GLOBALREPORTLIMIT keeps its value.
    void build();
    // Applies `change` (to the bundle shown at `row`, or to every row); true when a row's
    // state changed, and the rows are laid out again.
    bool change(Change change, int row);
    // Puts the tree into the shared queues as it stands here, for a report that prints them.
    void share() const;

    // The row shown at `row` (1-based), none when there is no such row.
    const SQRow* sourceAt(int row) const;
    // The first row shown whose member is `memberId`; 0 when none is.
    int rowOf(const std::string& memberId) const;
    Decimal total() const { return total_; }

    std::size_t rowCount() const override { return shown_.size(); }
    std::string field(std::size_t row, std::size_t field) const override;

private:
    void takeShared(BundleQueues& bundles);

    std::vector<SQRow> source_;
    std::vector<DQRow> shown_;
    Decimal total_;
};

}  // namespace krv
