/*
 * Formats a number by its picture and drops the padding before it.
 */
#include "reports/formats/export_fields.h"

#include <algorithm>

#include "platform/runtime/core/picture.h"

namespace krv {

std::string exportedNumber(const Decimal& value, const char* picture) {
    const std::string text = formatPicture(value, picture);
    // With an all-blank text the search gives npos; the min turns that into the text's size, so
    // the result is empty.
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

}  // namespace krv
