#pragma once
// The areas of the location in the INLoc buffer, edited in place in the location form's
// list. A new area needs the location's id first, and an id no other area of the location
// has. An area that stock rows name stays, and keeps its id: renaming it would leave the
// stock under an id no area has any more.
#include <string>

#include "frame/form/list_editor.h"

namespace krv {

class AreaEditor : public form::ListEditor {
public:
    Level Edit(bool insert, int column = 1) override;
    void BeforeAction(int action) override;
    // Deletes the highlighted area unless stock rows name it; then the user is told which.
    Level Delete() override;
    std::optional<Refusal> RowRefusal() override;

private:
    void keepStockedBin();

    std::string originalBin_;
};

}  // namespace krv
