#include "platform/kits/preview/copies.h"

#include "platform/kits/preview/printer.h"

namespace krv::preview {

bool SUPPORTED(long property) {
    switch (property) {
        case kPrinterCopies:
        case kPrinterCollate: return printService().makesCopies();
        default: return false;
    }
}

long HANDLECOPIES(std::vector<std::string>& pages, long copies) {
    if (copies < 1) copies = 1;
    if (printService().makesCopies()) {
        setPrinterCopies(static_cast<int>(copies));
        return copies;
    }
    std::vector<std::string> oneSet = pages;
    for (long copy = 1; copy < copies; ++copy) pages.insert(pages.end(), oneSet.begin(), oneSet.end());
    setPrinterCopies(1);
    return 1;
}

}  // namespace krv::preview
