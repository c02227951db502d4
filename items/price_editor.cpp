#include "items/price_editor.h"

#include "items/owner_id_check.h"
#include "platform/classlib/levels.h"

namespace krv {

int PriceEditor::Edit(bool insert, int column) {
    if (insert && editable() && !itemIdGiven()) return Level::Notify;
    return ListEditor::Edit(insert, column);
}

}  // namespace krv
