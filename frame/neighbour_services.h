#pragma once
// Services of neighbouring parts of the module that are not built yet: the item history
// listing and its saved formats. Each one, called, tells the
// person it is not built yet and changes nothing. They are not entry points of the module,
// so no menu lists them. Each is replaced by the real procedure when its part is built.
namespace krv {

// The bill of materials report as the item form prints it, through the saved format in
// REPORTFILTER: `treeAsListed` prints the tree the form lists (put into the shared bundle
// queues by the form) instead of exploding the item afresh. The report sets the printer when
// it is linked into the module; until then the call says the report is not built yet.
using ItemFormBillOfMaterials = void (*)(bool treeAsListed);
void setItemFormBillOfMaterials(ItemFormBillOfMaterials print);
void printItemFormBillOfMaterials(bool treeAsListed);

// Movement reports.
void PrintINHistory();
void BrowseINHistoryLimits();

}  // namespace krv
