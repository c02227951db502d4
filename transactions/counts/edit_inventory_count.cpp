/*
 * Runs the small window that edits one count row. The row is copied from countRowInEdit when the
 * window is built, edited in row_, and written back to countRowInEdit only on completion.
 * Accepting a new quantity recomputes the adjustment through enterCount. Each accepted value is
 * checked by countValueAccepted against the last value that was accepted. A row without a unit
 * cost gets the item's count unit cost when the window opens.
 */
#include "transactions/counts/edit_inventory_count.h"

#include "frame/failed_read_warning.h"
#include "frame/form/form.h"
#include "transactions/counts/count_value_entry.h"

namespace krv {
namespace {

using namespace form;

constexpr ControlName newQuantity{"?QNEWQUANTITY"};
constexpr ControlName unitCost{"?QUNITCOST"};

class EditInventoryCountWindow : public DeclaredForm {
public:
    using Self = EditInventoryCountWindow;
    using WindowManager::Run;

    EditInventoryCountWindow() : DeclaredForm(smallDialog(declaration())) {}

    void Opening() override {
        // A cost already on the row is kept; only a zero cost is read from the item.
        if (!row_.unitCost.isZero()) return;
        ReadStatus read;
        row_.unitCost = itemCountUnitCost(row_.itemId, read);
        // A failed read is warned of, and the window is withdrawn before the row can be edited.
        if (warnOfFailedRead(read)) withdraw();
    }

    Level TakeCompleted() override {
        // The mark is set from the final adjustment and cost before the row is copied back.
        markRow(row_);
        countRowInEdit() = row_;
        return DeclaredForm::TakeCompleted();
    }

private:
    bool newQuantityAccepted() {
        if (!countValueAccepted(*this, control(newQuantity), "The new quantity", row_.newQuantity, shownCount_))
            return false;
        // The adjustment is recomputed from the accepted count against the listed quantity.
        enterCount(row_, row_.newQuantity);
        return true;
    }

    bool unitCostAccepted() {
        return countValueAccepted(*this, control(unitCost), "The unit cost", row_.unitCost, shownCost_);
    }

    FormSpec declaration() {
        return {
            .procedure = "EditInventoryCount",
            .caption = "Changing a Physical Count",
            .size = {0, 0, 260, 170},
            .uses = {AccessSystems, AccessINMaster},
            .parts = {
                prompt("?PROMPT1", "Item ID:").at(8, 6, 70, 10),
                show("?QITEMID", row_.itemId, "@s15").at(80, 6, 80, 10),
                prompt("?PROMPT2", "Description:").at(8, 18, 70, 10),
                show("?QDESCRIPTION", row_.description, "@s60").at(80, 18, 170, 10),
                prompt("?PROMPT3", "Location:").at(8, 30, 70, 10),
                show("?QLOCATION", row_.location, "@s10").at(80, 30, 60, 10),
                prompt("?PROMPT4", "Area:").at(8, 42, 70, 10),
                show("?QBIN", row_.bin, "@s10").at(80, 42, 60, 10),
                prompt("?PROMPT5", "Category:").at(8, 54, 70, 10),
                show("?QCATEGORY", row_.category, "@s30").at(80, 54, 140, 10),
                prompt("?PROMPT6", "Unit Name:").at(8, 66, 70, 10),
                show("?QUNIT", row_.unit, "@s8").at(80, 66, 50, 10),
                prompt("?PROMPT7", "Current Quantity:").at(8, 78, 70, 10),
                show("?QQUANTITY", row_.quantity, "@n-14.4").at(80, 78, 60, 10),
                prompt("?PROMPT8", "New Quantity").at(8, 92, 70, 10),
                entry(newQuantity, row_.newQuantity, "", "@n-14.4").at(80, 92, 60, 12)
                    .onAccepted(&Self::newQuantityAccepted),
                prompt("?PROMPT9", "Adjustment:").at(8, 108, 70, 10),
                show("?QADJUSTMENTQUANTITY", row_.adjustment, "@n-14.4b").at(80, 108, 60, 10),
                prompt("?PROMPT10", "Unit Cost").at(8, 122, 70, 10),
                entry(unitCost, row_.unitCost, "", "@n-14.4").at(80, 122, 60, 12).onAccepted(&Self::unitCostAccepted),
                button("?OK", "OK", Action::Ok).at(205, 150, 45, 14),
            },
            .keyNavigation = true};
    }

    // Members are initialized in declaration order, so the two values below copy the row after it
    // has been read from countRowInEdit.
    CountRow row_ = countRowInEdit();
    Decimal shownCount_ = row_.newQuantity;
    Decimal shownCost_ = row_.unitCost;
};

}  // namespace
}  // namespace krv

void EditInventoryCount() {
    krv::EditInventoryCountWindow procedure;
    procedure.Run();
}
