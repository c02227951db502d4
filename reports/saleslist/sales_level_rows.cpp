/*
 * Gives the Price by Sales Level its rows. listSalesPrices reads INPrice in level and item order
 * within the level range, joined to INMaster by item id, then applies the item, inactive and
 * category limits to each price and hands each row that passes to listed. ofFormat turns the
 * format in POL into those limits.
 */
#include "reports/saleslist/sales_level_rows.h"

#include <algorithm>

#include "platform/runtime/data/view.h"
#include "records/records.h"

namespace krv {
namespace {

constexpr std::uint32_t highestLevel = 255;
constexpr const char* noItemRecord = "(no item record)";

}  // namespace

SalesListLimits SalesListLimits::ofFormat() {
    SalesListLimits limits;
    // With no level selection the range stays 0 to open, so every level is read.
    if (POL.SelectedRef.value != 0) {
        limits.levelFrom = POL.RefFrom.get();
        if (POL.RefTo.get() != 0) limits.levelTo = POL.RefTo.get();
    }
    limits.items = TextRange::of(POL.SelectedPONumbers.value, POL.POFrom.view(), POL.POTo.view());
    limits.categories = TextRange::of(POL.SelectedCat.value, POL.CatFrom.view(), POL.CatTo.view());
    limits.withInactive = POL.Unreconciled.value != 0;
    return limits;
}

ReadStatus listSalesPrices(const SalesListLimits& limits, const std::function<void(const SalesPriceRow&)>& listed,
                           const std::function<bool(long long read, long long count)>& progress) {
    // A From above 255 leaves nothing to read, and no view is built.
    if (limits.levelFrom > highestLevel) return {};
    // An open To or one above 255 stops at 255: levelTo 300 reads levels up to 255.
    const std::uint32_t last = std::min(limits.levelTo.value_or(highestLevel), highestLevel);
    const long long count = progress ? INPrice.records() : 0;
    long long read = 0;
    // The prices in level and item order with their items beside them (cleared where none is).
    View prices(INPrice);
    ReadStatus status;
    // The level range is applied by the view, so levels outside it are never read; the item and
    // category limits are tested per row below.
    if (!status.took(prices.join(INMaster, INMasterRecord::KeyItemID, {"INP:ItemID"})) ||
        !status.took(prices.orderBy(INPriceRecord::KeyLevelItem)) ||
        !status.took(
            prices.rangeBetween("INP:Level", static_cast<long long>(limits.levelFrom), static_cast<long long>(last))) ||
        !status.took(prices.fields(
            "INP:Level,INP:ItemID,INP:Price,INP:Unit,INM:ItemID,INM:Description,INM:Category,INM:Active")) ||
        !status.took(prices.set()))
        return status;
    while (status.took(prices.next())) {
        // Stopping on progress returns an empty status, not a failure.
        if (progress && !progress(++read, count)) return {};
        if (!limits.items.contains(INP.ItemID.view())) continue;
        // A blank item id after the join means no item record matched the price.
        const bool onFile = !INM.ItemID.blank();
        // The inactive test applies only to items on file.
        if (onFile && !limits.withInactive && INM.Active.value == 0) continue;
        // A price with no item has a blank category, so any category range leaves it out.
        if (!limits.categories.contains(INM.Category.view())) continue;
        listed({.level = INP.Level.value,
                .itemId = INP.ItemID.clipped(),
                .description = onFile ? INM.Description.clipped() : noItemRecord,
                .price = INP.Price.get(),
                .unit = INP.Unit.clipped()});
    }
    return status;
}

}  // namespace krv
