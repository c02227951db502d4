/*
 * Shows, for the item in the INMaster buffer, its serial numbers in the left list and the
 * movements of the highlighted number in the right list. On opening it reads the item's whole
 * history once, fills the number list and highlights the first number. Each later selection in
 * that list rebuilds the movement rows from the history already in memory, without reading again.
 * A failed read is warned of, and the window is withdrawn before the lists are filled.
 */
#include "items/view_serial_history.h"

#include <string>

#include "frame/failed_read_warning.h"
#include "frame/form/form.h"
#include "items/serial_movements.h"
#include "platform/runtime/ui/list_rows.h"

namespace krv {
namespace {

using namespace form;

class ViewSerialHistoryWindow : public DeclaredForm {
public:
    using WindowManager::Run;

    ViewSerialHistoryWindow() : DeclaredForm(declaration()) {}

    std::string Caption() const override {
        return "Serial Number History for (" + INM.ItemID.clipped() + ")" + INM.Description.clipped();
    }

    void Opening() override {
        ReadStatus read;
        history_ = serialHistoryOf(INM.ItemID.clipped(), read);
        if (warnOfFailedRead(read)) {
            withdraw();
            return;
        }
        for (const SerialNumber& serial : history_.numbers) numbers_.add({serial.number});
        // Row 0 when the item has no serial numbers, so the movement list is left empty.
        form().list(control("?LIST1")).selected = numbers_.rowCount() > 0 ? 1 : 0;
        showSelectedSerial();
    }

    // The base handles the selection first. Only a move in the number list rebuilds the movements.
    Level TakeNewSelection() override {
        const Level rc = DeclaredForm::TakeNewSelection();
        if (field() == control("?LIST1")) showSelectedSerial();
        return rc;
    }

private:
    FormSpec declaration() {
        return {.procedure = "ViewSerialHistory",
                .caption = "Serial Number History",
                .size = {0, 0, 520, 220},
                .uses = {RelateAPInv, RelateARDetB, RelateARDetail, RelateINTicket, RelateINPurch, RelateINSerial,
                         AccessINTkDet, AccessINMaster, AccessAPVendor, AccessARInv, AccessARCust, AccessARInvB},
                .parts = {
                    rowsList("?LIST1", numbers_, "160L(2)|M*~Serial Number~@s40@").striped().at(4, 4, 130, 190),
                    rowsList("?LIST2", lines_,
                             "59L(2)|*~Type~@s20@37R(2)|*~Date~L(2)@d1b@47R(2)|*~Value~L(2)@n-15.2@"
                             "200L(2)|*~Description~@s70@")
                        .striped()
                        .at(140, 4, 376, 190),
                    button("?CLOSE", "Close", [this] { finish(Response::Completed); }).at(470, 200, 45, 14),
                }};
    }

    // The movements of the serial number highlighted, newest first.
    void showSelectedSerial() {
        lines_.clear();
        const int row = form().list(control("?LIST1")).selected;
        if (row >= 1 && row <= static_cast<int>(history_.numbers.size())) {
            // List rows count from 1. Movements are matched by the number's id, not by its text.
            const std::uint32_t serial = history_.numbers[static_cast<std::size_t>(row - 1)].id;
            for (const SerialMovement& m : history_.movements)
                if (m.serialId == serial)
                    lines_.add({m.type, std::to_string(m.date), m.amount.toString(2), m.description});
        }
        form().list(control("?LIST2")).selected = lines_.rowCount() > 0 ? 1 : 0;
        form().display();
    }

    SerialHistory history_;
    ui::TextRows numbers_;
    ui::TextRows lines_;
};

}  // namespace
}  // namespace krv

void ViewSerialHistory() {
    krv::ViewSerialHistoryWindow procedure;
    procedure.Run();
}
