#pragma once
// The item's sales prices, edited in place in the item form's price list: a price can be
// added only once the item has an id, since the row hangs on it, and its level is a whole
// number from 1 to 255 that no other price of the item has; another level is refused with a
// message and the row stays in editing.
#include "frame/form/list_editor.h"

namespace krv {

class PriceEditor : public form::ListEditor {
public:
    Level Edit(bool insert, int column = 1) override;
    void TakeAction(int action) override;
    std::optional<Refusal> RowRefusal() override;

private:
    bool levelInRange();
};

}  // namespace krv
