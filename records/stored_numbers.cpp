/*
 * Builds the text of a too-large refusal; a value that overflowed is described by its size, since
 * it cannot be printed.
 */
#include "records/stored_numbers.h"

#include "records/write_refusal.h"

namespace krv {

int refuseTooLarge(std::string_view title, const std::string& what, const Decimal& value) {
    const std::string shown = value.overflow() ? "more than 31 digits" : value.toString();
    return refuseWrite(title, "The " + what + " would become " + shown + ", more than it can hold; nothing was saved.");
}

}  // namespace krv
