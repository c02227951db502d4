/*
 * Forwards each key comparison to the clipped comparison of fixed_string.h, with or without regard
 * to case.
 */
#include "platform/runtime/data/key_order.h"

#include "platform/runtime/core/fixed_string.h"

namespace krv {

int compareKeyText(std::string_view a, std::string_view b) { return compareClipped(a, b); }

int compareKeyTextNoCase(std::string_view a, std::string_view b) { return compareClippedNoCase(a, b); }

}  // namespace krv
