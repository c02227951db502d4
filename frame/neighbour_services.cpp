/*
 * Stands in for neighbouring reports: the bill of materials printer is called through a pointer
 * that its report registers, and until one is registered, that call and the history procedures
 * only tell the person the part is not built yet.
 */
#include "frame/neighbour_services.h"

#include <atomic>
#include <string>

#include "platform/classlib/levels.h"
#include "platform/runtime/ui/dialogs.h"

namespace krv {
namespace {

// Says that `what` is not built yet; a form called with a request answers Cancelled.
void notBuiltYet(const std::string& what) {
    // The request is cleared before the message and the response is set after it, so the calling
    // form sees Cancelled.
    globalRequest() = toByte(Request::None);
    ui::message(what + " is not built yet.", "Not Built Yet", ui::MessageIcon::Information);
    globalResponse() = toByte(Response::Cancelled);
}

std::atomic<ItemFormBillOfMaterials> itemFormBillOfMaterials{nullptr};

}  // namespace

void setItemFormBillOfMaterials(ItemFormBillOfMaterials print) { itemFormBillOfMaterials = print; }

void printItemFormBillOfMaterials(bool treeAsListed) {
    if (const ItemFormBillOfMaterials print = itemFormBillOfMaterials.load()) print(treeAsListed);
    else notBuiltYet("The bill of materials report");
}

void PrintINHistory() { notBuiltYet("The inventory history listing"); }
void BrowseINHistoryLimits() { notBuiltYet("The inventory history report formats"); }

}  // namespace krv
