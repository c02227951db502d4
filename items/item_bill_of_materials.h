#pragma once
// The bill of materials of the item in the INMaster buffer, printed from the item form: the
// user chooses the tree fully expanded, fully contracted or as the form's tree list shows
// it, and the report runs on a temporary saved format of its own, removed afterwards. A
// format that cannot be written prints nothing.
//
// The report may change the thread's buffers and the shared bundle queues: the form's item,
// its prompts and the report limit are kept as item_report_buffers.h says; after the
// expanded and contracted choices the shared tree is the report's.
namespace krv {

// Asks how to print and prints; false when the user cancelled.
bool printItemBillOfMaterials();

}  // namespace krv
