#pragma once
// A number as the reports export it: formatted with its picture ("@n-19.4": up to 19
// characters, 4 places, a leading minus), then without the blanks before it.
#include <string>

#include "platform/runtime/core/decimal.h"

namespace krv {

std::string exportedNumber(const Decimal& value, const char* picture = "@n-19.4");

}  // namespace krv
