/*
 * Connects a line form's drop list to serial_lots: refill keeps the choices in rows_, choose maps
 * the picked row back to its SerialID, and save hands the chosen text and rows_ to
 * serialNumberOnOk, which drops the saved row.
 */
#include "transactions/serial_picker.h"

#include <string>
#include <utility>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/in_purch.h"
#include "records/short_write.h"

namespace krv {

void SerialPicker::refill(form::DeclaredForm& window, std::string_view useName) {
    SerialChoices choices = serialChoiceList();
    rows_ = std::move(choices.rows);
    if (!choices.ownSerialNo.empty()) chosen = choices.ownSerialNo;
    std::vector<std::string> texts;
    for (const SerialChoice& row : rows_) texts.push_back(row.SerialNo);
    window.setChoices(useName, texts);
}

bool SerialPicker::choose(form::DeclaredForm& window, std::string_view useName) {
    const int row = window.form().list(window.control(useName)).selected;
    // The selection is 1-based; 0, or a row past the end, picks nothing.
    if (row < 1 || row > static_cast<int>(rows_.size())) return false;
    const SerialChoice& choice = rows_[static_cast<std::size_t>(row) - 1];
    chosen = choice.SerialNo;
    INTD.SerialID = static_cast<std::int32_t>(choice.SerialID);
    return true;
}

bool releaseStoredHold(INTkDetRecord& stored, char letter) {
    if (stored.SerialID.get() == 0) return true;
    const int code = inWriteTransaction({&INPurch}, [&] {
        return releaseSerialLot(stored.ItemID.view(), stored.DetailID, stored.SerialID, letter);
    });
    if (code != 0) {
        ui::message(threadError().text + " Saving INPurch");
        return false;
    }
    // Cleared only once the release has committed; on failure the line still names its held
    // serial.
    stored.SerialID = 0;
    return true;
}

}  // namespace krv
