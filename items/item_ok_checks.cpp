/*
 * Finds the first check the item fails, asking them in a fixed order and returning a blank failure
 * when all pass. A cost code is checked in two stages. First, the letter after its number must be
 * a cost type. Then the number must be found in JCCode. A failed read is left in the caller's
 * ReadStatus rather than shown here.
 */
#include "items/item_ok_checks.h"

#include "items/item_rules.h"
#include "platform/classlib/levels.h"
#include "records/cost_code_length.h"
#include "records/file_managers.h"

namespace krv {
namespace {

constexpr std::string_view costTypes = "LMSEGB";

}  // namespace

bool costCodeValid(std::string_view code, std::size_t numberLength, ReadStatus& read) {
    // The type letter follows the number. With a number length of 4, "1000L" gives 'L', while
    // "1000" alone gives ' ', which is no type, so that code fails before any read.
    const char type = numberLength < code.size() ? code[numberLength] : ' ';
    if (costTypes.find(type) == std::string_view::npos) return false;
    // JCCode is opened only for this one fetch and is closed again whether or not the number was
    // found.
    AccessJCCode.Open();
    JCD.CostCode = code.substr(0, numberLength);
    const bool onFile = read.took(AccessJCCode.TryFetch(JCCodeRecord::KeyCostCode));
    AccessJCCode.Close();
    return onFile;
}

ItemCheckFailure firstFailedItemCheck(const INMasterRecord& item, bool categoryPending, ReadStatus& read) {
    if (item.ItemID.blank()) return {"?INM:ItemID", "Item ID is Required", "Required Field", false, true};
    if (item.Description.blank()) return {"?INM:Description", "Description is Required", "Required Field", false, true};
    if (item.Unit.blank()) return {"?INM:Unit", "Unit Name is Required", "Required Field", false, true};
    // The category and the inventory account send the person to the account without a word.
    if (categoryPending) return {"?INM:GLAccount", {}, {}, true};
    if (item.GLAccount.blank() && inventoryAccountRequired(item)) return {"?INM:GLAccount", {}, {}};
    // A cost code is optional, so a blank one here means every check has passed.
    if (item.CostCode.blank()) return {};
    const std::optional<std::size_t> numberLength = costCodeNumberLength(read);
    // A missing number length also counts as invalid. The message is left out when a read failed,
    // so that the caller reports the read instead.
    if (!numberLength || !costCodeValid(item.CostCode.view(), *numberLength, read))
        return read.failed() ? ItemCheckFailure{"?INM:CostCode", {}, {}}
                             : ItemCheckFailure{
                                   "?INM:CostCode",
                                   "If used, the cost code field must contain a valid cost code number and cost type.",
                                   "Invalid Cost Code"};
    return {};
}

}  // namespace krv
