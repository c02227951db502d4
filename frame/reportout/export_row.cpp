#include "frame/reportout/export_row.h"

#include <algorithm>

#include "platform/kits/os/temp_files.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/picture.h"
#include "records/globals.h"

namespace krv {
namespace {

// The temporary folder (a browser session's own folder) in native form; empty when there
// is none, and the rows are then held in memory.
std::string nativeTempFolder() {
    char folder[261] = {};
    const std::uint32_t length = GetTempPathA(sizeof folder, folder);
    if (length == 0 || length >= sizeof folder) return {};
    return nativePath(folder);
}

}  // namespace

void addExportRow(std::string_view row) { GLO.RXQUEUE.add(RxQueueRow{std::string(row)}); }

void restartExportRows(std::string_view title, const std::vector<std::string>& columnRows) {
    GLO.RXQUEUE.free();
    addExportRow(GLO.COMPANYNAME.clipped());
    addExportRow(clip(title));
    addExportRow("");
    for (const std::string& row : columnRows) addExportRow(row);
    const std::string folder = nativeTempFolder();
    // Without a file the rows stay in memory: the export loses none of them either way.
    if (!folder.empty()) (void)GLO.RXQUEUE.spoolIn(folder);
}

std::string exportedNumber(const Decimal& value, std::string_view picture) {
    const std::string text = formatPicture(value, picture);
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

}  // namespace krv
