/*
 * Runs the small window that asks for the unit cost of one count row copied from countRowInEdit.
 * On completion it puts only the typed cost back into countRowInEdit. The caller copies the whole
 * row back from there and sets its mark.
 */
#include "transactions/counts/edit_unit_cost.h"

#include "frame/form/form.h"
#include "transactions/counts/count_value_entry.h"

namespace krv {
namespace {

using namespace form;

constexpr ControlName unitCostEntry{"?QUNITCOST"};

class EditUnitCostWindow : public DeclaredForm {
public:
    using Self = EditUnitCostWindow;
    using WindowManager::Run;

    EditUnitCostWindow() : DeclaredForm(smallDialog(declaration())) {}

    Level TakeCompleted() override {
        // Only the cost is written, and the rest of countRowInEdit stays as the caller left it.
        countRowInEdit().unitCost = row_.unitCost;
        return DeclaredForm::TakeCompleted();
    }

private:
    bool unitCostAccepted() {
        // The last accepted cost starts as the row's own cost, so an out-of-range entry returns to
        // it.
        return countValueAccepted(*this, control(unitCostEntry), "The unit cost", row_.unitCost, shownCost_);
    }

    FormSpec declaration() {
        return {.procedure = "EditUnitCost",
                .caption = "Enter a Unit Cost",
                .size = {0, 0, 240, 70},
                .parts = {
                    prompt("?PROMPT1", "Item ID:").at(8, 6, 60, 10),
                    show("?QITEMID", row_.itemId, "@s15").at(70, 6, 80, 10),
                    prompt("?PROMPT2", "Description:").at(8, 18, 60, 10),
                    show("?QDESCRIPTION", row_.description, "@s60").at(70, 18, 160, 10),
                    prompt("?PROMPT3", "Unit Cost").at(8, 32, 60, 10),
                    entry(unitCostEntry, row_.unitCost, "", "@n-14.4")
                        .at(70, 32, 60, 12)
                        .onAccepted(&Self::unitCostAccepted),
                    button("?OK", "OK", Action::Ok).at(185, 50, 45, 14),
                }};
    }

    // row_ is declared before shownCost_, so shownCost_ copies the cost of the row already taken.
    CountRow row_ = countRowInEdit();
    Decimal shownCost_ = row_.unitCost;
};

}  // namespace
}  // namespace krv

void EditUnitCost() {
    krv::EditUnitCostWindow procedure;
    procedure.Run();
}
