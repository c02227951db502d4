#include "frame/neighbour_services.h"

#include <string>

#include "platform/classlib/levels.h"
#include "platform/runtime/ui/dialogs.h"

namespace krv {
namespace {

// Says that `what` is not built yet; a form called with a request answers Cancelled.
void notBuiltYet(const std::string& what) {
    globalRequest() = toByte(Request::None);
    ui::message(what + " is not built yet.", "Not Built Yet", ui::MessageIcon::Information);
    globalResponse() = toByte(Response::Cancelled);
}

// Set while the library loads, when the movement reports are part of it.
void (*providedHistoryPrint)() = nullptr;
void (*providedHistoryFormats)() = nullptr;

}  // namespace

void provideHistoryReports(void (*print)(), void (*browseFormats)()) {
    providedHistoryPrint = print;
    providedHistoryFormats = browseFormats;
}

void PrintBillOfMaterials() { notBuiltYet("The bill of materials report"); }
void PrintINHistory() {
    if (providedHistoryPrint) return providedHistoryPrint();
    notBuiltYet("The inventory history listing");
}

void BrowseINHistoryLimits() {
    if (providedHistoryFormats) return providedHistoryFormats();
    notBuiltYet("The inventory history report formats");
}

}  // namespace krv
