#include "reports/stock/reorder_lines.h"

#include "platform/classlib/view_manager_fields.h"
#include "platform/runtime/core/bindings.h"
#include "platform/runtime/data/view.h"
#include "records/in_master.h"
#include "records/po_limits.h"

namespace krv {

ReorderLimits ReorderLimits::ofFormat() {
    return {.items = TextRange::of(POL.SelectedPONumbers.value, POL.POFrom.view(), POL.POTo.view()),
            .categories = TextRange::of(POL.SelectedCat.value, POL.CatFrom.view(), POL.CatTo.view()),
            .withInactive = POL.Unreconciled.value != 0};
}

void forEachReorderLine(const ReorderLimits& limits, const std::function<bool(const ReorderLine&)>& listed,
                        const std::function<bool(long long read, long long count)>& progress) {
    const long long count = progress ? INMaster.records() : 0;
    // Only the fields the report shows, and only items with a reorder point: the rest is
    // never read.
    Bindings names;
    bindFields(names, INMaster);
    View items(INMaster);
    if (items.orderBy(INMasterRecord::KeyItemID) != 0 ||
        items.fields("INM:ItemID,INM:Description,INM:Unit,INM:OnHand,INM:OnOrder,INM:ReOrderLevel,INM:Active,"
                     "INM:Category") != 0 ||
        items.filter("INM:ReOrderLevel <> 0", names) != 0)
        return;
    INMaster.clear();
    INM.ItemID = limits.items.from().substr(0, 15);
    if (items.setFromBuffers(1) != 0) return;
    long long read = 0;
    ReorderLine line;
    while (items.next() == 0) {
        if (progress && !progress(++read, count)) return;
        if (limits.items.beyond(INM.ItemID.view())) return;
        const Decimal level = INM.ReOrderLevel.get();
        if (level.isZero() || (!limits.withInactive && INM.Active.value == 0)) continue;
        if (!limits.categories.contains(INM.Category.view())) continue;
        line.total = INM.OnHand.get() + INM.OnOrder.get();
        line.needed = level - line.total;
        if (line.needed.sign() <= 0) continue;
        if (!listed(line)) return;
    }
}

}  // namespace krv
