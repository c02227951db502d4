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

void restartExportRows(std::string_view title, const std::vector<std::string>& columnRows) {
    GLO.RXQUEUE.free();
    addExportRow(GLO.COMPANYNAME.clipped());
    addExportRow(clip(title));
    addExportRow("");
    for (const std::string& row : columnRows) addExportRow(row);
}

std::string exportedNumber(const Decimal& value, std::string_view picture) {
    const std::string text = formatPicture(value, picture);
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

}  // namespace krv
