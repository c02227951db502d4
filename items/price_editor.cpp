#include "items/price_editor.h"

#include <string>

#include "items/owner_id_check.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/window.h"
#include "records/in_price.h"
#include "records/short_write.h"

namespace krv {
namespace {

constexpr int levelColumn = 1;
constexpr double lowestLevel = 1, highestLevel = 255;

}  // namespace

Level PriceEditor::Edit(bool insert, int column) {
    if (insert && editable() && !itemIdGiven()) return Level::Notify;
    return ListEditor::Edit(insert, column);
}

void PriceEditor::TakeAction(int action) {
    if (action != EIPAction::Cancel && action != EIPAction::Backward && !levelInRange()) return;
    ListEditor::TakeAction(action);
}

// An item has one price per level: a level another of its prices has is refused (the check
// runs inside the write of the row). Prices that cannot be read refuse it with the record
// retrieval warning.
std::optional<BrowseEIPManager::Refusal> PriceEditor::RowRefusal() {
    if (openFiles({&INPriceAlias}) != 0) return std::nullopt;  // the write reports the file
    INPriceAlias.clear();
    INP1.ItemID = INP.ItemID;
    INP1.Level = INP.Level;
    ReadStatus read;
    bool taken = false;
    if (read.took(INPriceAlias.set(INPriceRecord::KeyItemLevel)))
        while (!taken && read.took(INPriceAlias.next()) && INP1.ItemID == INP.ItemID &&
               INP1.Level.value == INP.Level.value)
            taken = INP1.RecordID.get() != INP.RecordID.get();
    clearError();
    if (read.failed()) return Refusal{.column = levelColumn, .read = read};
    if (!taken) return std::nullopt;
    return Refusal{"The item has a price at level " + std::to_string(unsigned{INP.Level.value}) +
                       " already.|Change that price, or give this one another level.",
                   "Price Level", levelColumn};
}

bool PriceEditor::levelInRange() {
    const int editor = editorOf(levelColumn).control();
    const double level = leadingNumber(window().control(editor).text);
    if (level >= lowestLevel && level <= highestLevel && level == static_cast<int>(level)) return true;
    ui::message("The price level must be a whole number from 1 to 255.", "Price Level", ui::MessageIcon::Exclamation);
    window().select(editor);
    return false;
}

}  // namespace krv
