#include "items/price_editor.h"

#include "items/owner_id_check.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/window.h"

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

bool PriceEditor::levelInRange() {
    const int editor = editorOf(levelColumn).control();
    const double level = leadingNumber(window().control(editor).text);
    if (level >= lowestLevel && level <= highestLevel && level == static_cast<int>(level)) return true;
    ui::message("The price level must be a whole number from 1 to 255.", "Price Level", ui::MessageIcon::Exclamation);
    window().select(editor);
    return false;
}

}  // namespace krv
