// Copies of a printed report and what the printer can do.
#pragma once

#include "platform/runtime/core/spooled_rows.h"

namespace krv::preview {

// Printer properties that SUPPORTED answers for.
inline constexpr long kPrinterCopies = 1;   // the printer makes copies of a job itself
inline constexpr long kPrinterCollate = 2;  // and keeps each copy's pages together

// Whether the printing service in use supports the property.
bool SUPPORTED(long property);

// Prepares the page list for the copy count: a service that makes copies prints the
// list as it is with the printer's copies set to the count; otherwise the pages are
// repeated, one whole set after the other, and the printer makes one copy. Returns the
// number of copies the printer is left to make.
long HANDLECOPIES(SpooledRows& pages, long copies);

}  // namespace krv::preview
