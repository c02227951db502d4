#pragma once
// The areas of the location in the INLoc buffer, edited in place in their list: Area and
// Description columns; each row is written to INBin as soon as it is saved. The text of the
// editor an edit ends in goes to the form's auto-entry object. An area that stock rows name
// stays, and keeps its id: renaming it would leave the stock under an id no area has any more.
#include <string>
#include <vector>

#include "platform/classlib/browse_eip_manager.h"
#include "platform/classlib/edit_entry_class.h"
#include "platform/kits/autoentry/easy_auto_entry.h"

namespace krv::ui {
class Window;
}

namespace krv {

class AreaEditor : public BrowseEIPManager {
public:
    AreaEditor(ui::Window& window, EasyAutoEntryClass& autoEntry) : window_(window), autoEntry_(autoEntry) {}

    // Makes the two editors and sets the keys: Enter and Tab save and stay in editing, the
    // arrows save and go on in the same column of the next row.
    void Init(BrowseClass& browse, RelationManager& relation) override;
    // The editors' controls, which keep their own keys.
    std::vector<int> editorControls() const { return {binEditor_.control(), descriptionEditor_.control()}; }

    bool viewOnly = false;   // the form only shows the location

    int Edit(bool insert, int column = 1) override;
    void PrimeRecord() override;
    void BeforeAction(int action) override;
    // Deletes the highlighted area unless stock rows name it; then the user is told which.
    int Delete() override;

private:
    void keepStockedBin();

    ui::Window& window_;
    EasyAutoEntryClass& autoEntry_;
    BrowseClass* browse_ = nullptr;
    EditEntryClass binEditor_;
    EditEntryClass descriptionEditor_;
    std::string originalBin_;
};

}  // namespace krv
