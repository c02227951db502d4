#pragma once
// The item form's Assembly tab: the item's type of assembly, the cost-code distribution
// switch, and its members. An assembly's members are a list of its component rows; a
// bundle's are shown as its exploded tree (items/bundle_tree.h), where the space bar and the
// keypad's plus and minus expand and contract a sub-bundle and the right button offers the
// same for all, and from which the bill of materials is printed. Members are added, changed
// and deleted through the member form (Run `memberForm` of the window), after the bundles
// above the item have been collected for it to refuse; the parts of a bundle that the member
// form offered are added as members on the window's next event.
//
//     ItemAssemblyTab assembly_{*this};            // a member of the item form
//     spec.parts += assembly_.parts();              // in the declaration
//     assembly_.opened(request == Request::View);   // once the item is read
//     if (assembly_.takeEvent(event())) ...         // first in TakeEvent
//     if (assembly_.takeAccepted(accepted())) ...   // first in TakeAccepted
#include <string>
#include <vector>

#include "frame/form/declared_form.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/ui/list_rows.h"

namespace krv {

class ItemAssemblyTab {
public:
    static constexpr int memberForm = 7;

    explicit ItemAssemblyTab(form::DeclaredForm& form) : form_(form) {}

    std::vector<form::Part> parts();
    // The item is in the buffer: the controls its type needs, and a bundle's tree.
    void opened(bool viewOnly);
    // Handles the tree's keys and the parts left to add; true when the event was taken.
    bool takeEvent(const ui::Event& event);
    // Handles the tab's controls; true when the control was taken.
    bool takeAccepted(int control);

private:
    // The shared tree DQ as the tree list shows it.
    class TreeRows : public ui::ListRows {
    public:
        std::size_t rowCount() const override;
        std::string field(std::size_t row, std::size_t field) const override;
    };

    int control(const char* useName) const { return form_.control(useName); }
    void showControls();
    void buildTree();
    void describeMember();
    Response askMember(Request request);
    void treeButton(Request request);
    bool takeTreeKey(int key);
    void highlightMember(const std::string& memberId);
    bool addOfferedParts();
    void printBillOfMaterials();

    form::DeclaredForm& form_;
    TreeRows tree_;
    FixedString<60> memberDescription_;
    Decimal bundleTotal_;
    bool viewOnly_ = false;
};

}  // namespace krv
