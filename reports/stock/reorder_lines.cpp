/*
 * Walks the item file in id order from the range's first id and passes each item that needs
 * reordering to the caller, with INM holding its fields. ReorderLimits::ofFormat maps the format's
 * POL switches and ranges onto the limits.
 */
#include "reports/stock/reorder_lines.h"

#include "frame/figure_tests.h"
#include "platform/classlib/view_manager_fields.h"
#include "platform/runtime/core/bindings.h"
#include "platform/runtime/data/view.h"
#include "records/in_master.h"
#include "records/po_limits.h"
#include "reports/stock/stock_passes.h"

namespace krv {

ReorderLimits ReorderLimits::ofFormat() {
    return {.items = TextRange::of(POL.SelectedPONumbers.value, POL.POFrom.view(), POL.POTo.view()),
            .categories = TextRange::of(POL.SelectedCat.value, POL.CatFrom.view(), POL.CatTo.view()),
            .withInactive = POL.Unreconciled.value != 0};
}

ReadStatus forEachReorderLine(const ReorderLimits& limits, const std::function<bool(const ReorderLine&)>& listed,
                              const std::function<bool(long long read, long long count)>& progress) {
    const long long count = progress ? INMaster.records() : 0;
    // Only the fields the report shows, and only items with a reorder point: the rest is
    // never read.
    Bindings names;
    bindFields(names, INMaster);
    View items(INMaster);
    if (int code = items.orderBy(INMasterRecord::KeyItemID)) return ReadStatus::of(code);
    if (int code = items.fields("INM:ItemID,INM:Description,INM:Unit,INM:OnHand,INM:OnOrder,INM:ReOrderLevel,"
                                "INM:Active,INM:Category"))
        return ReadStatus::of(code);
    if (int code = items.filter("INM:ReOrderLevel <> 0", names)) return ReadStatus::of(code);
    INMaster.clear();
    // The start key is the range's first id cut to 15 characters, and beyond ends the walk past
    // the range's last id.
    INM.ItemID = limits.items.from().substr(0, 15);
    ReorderLine line;
    return walkView(
        items, count, [&] { return limits.items.beyond(INM.ItemID.view()); },
        [&] {
            const Decimal level = INM.ReOrderLevel.get();
            // A skipped item answers true, so the walk goes on.
            if (isZeroFigure(level) || (!limits.withInactive && INM.Active.value == 0)) return true;
            if (!limits.categories.contains(INM.Category.view())) return true;
            line.total = INM.OnHand.get() + INM.OnOrder.get();
            // Example: a reorder point of 50 with 20 on hand and 10 on order gives a total of 30
            // and needed of 20, so the item is listed. With 40 on hand and 15 on order, needed is
            // -5 and the item is skipped. An overflowed difference is listed too.
            line.needed = level - line.total;
            return line.needed.overflow() || line.needed.sign() > 0 ? listed(line) : true;
        },
        progress);
}

}  // namespace krv
