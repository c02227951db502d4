#include "frame/reportout/export_row.h"

#include <algorithm>

#include "platform/runtime/core/picture.h"
#include "records/globals.h"

namespace krv {

void addExportRow(std::string_view row) {
    RxQueueRow entry;
    entry.Text = row;
    GLO.RXQUEUE.add(entry);
}

std::string exportedNumber(const Decimal& value, std::string_view picture) {
    const std::string text = formatPicture(value, picture);
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

}  // namespace krv
