#pragma once
// The item's sales prices, edited in place in the item form's price list: a price can be
// added only once the item has an id, since the row hangs on it.
#include "frame/form/list_editor.h"

namespace krv {

class PriceEditor : public form::ListEditor {
public:
    int Edit(bool insert, int column = 1) override;
};

}  // namespace krv
