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

long HANDLECOPIES(SpooledRows& pages, long copies) {
    if (copies < 1) copies = 1;
    if (printService().makesCopies()) {
        setPrinterCopies(static_cast<int>(copies));
        return copies;
    }
    const SpooledRows oneSet = pages;  // shares the names: adding to the list leaves it as it is
    for (long copy = 1; copy < copies; ++copy)
        for (const std::string& page : oneSet) pages.add(page);
    setPrinterCopies(1);
    return 1;
}

}  // namespace krv::preview
