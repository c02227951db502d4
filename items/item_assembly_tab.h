#pragma once
// The item form's Assembly tab: the item's type of assembly, the cost-code distribution
// switch, and its members. An assembly's members are a list of its component rows; a
// bundle's are shown as its exploded tree (items/bundle_tree.h), where the space bar and the
// keypad's plus and minus expand and contract a sub-bundle and the right button offers the
// same for all, and from which the bill of materials is printed. The tree is the window's own
// (own_bundle_tree.h), whatever another session builds meanwhile. Members are added, changed
// and deleted through the member form (Run `memberForm` of the window), after the bundles
// above the item have been collected for it to refuse; the parts of a bundle that the member
// form offered are added as members on the window's next event.
//
//     spec.parts.push_back(form::group(std::make_shared<ItemAssemblyTab>(*this)));   // on the tab
#include <string>
#include <vector>

#include "frame/form/declared_form.h"
#include "frame/form/form_group.h"
#include "items/own_bundle_tree.h"
#include "platform/runtime/core/decimal.h"

namespace krv {

class ItemAssemblyTab : public form::FormGroup {
public:
    static constexpr int memberForm = 7;

    explicit ItemAssemblyTab(form::DeclaredForm& form) : form_(form) {}

    std::vector<form::Part> parts() override;
    // The item is in the buffer: the controls its type needs, and a bundle's tree; a viewed
    // item offers no updates.
    void opened() override;
    // Handles the tree's keys; true when the event was taken.
    bool event(const ui::Event& event) override;
    // Handles the type of assembly; true when the control was taken.
    bool accepted(int control) override;

private:
    int control(const char* useName) const { return form_.control(useName); }
    void showControls();
    void buildTree();
    void describeMember(ReadStatus& read);
    Response askMember(Request request);
    void treeButton(Request request);
    bool takeTreeKey(int key);
    bool addOfferedParts();
    void printBillOfMaterials();

    form::DeclaredForm& form_;
    OwnBundleTree tree_;
    FixedString<60> memberDescription_;
    Decimal bundleTotal_;
    bool viewOnly_ = false;
};

}  // namespace krv
