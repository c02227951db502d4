/*
 * Writes a list box's header and rows, each cell trimmed of its padding, as tab-separated lines to
 * a new temporary file. The file is then offered as a download, and the send is kept under
 * lastMutex so lastSentList returns a copy of it.
 */
#include "suite/send_to.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/kits/os/temp_files.h"
#include "platform/kits/winevent/desktop.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "suite/call_log.h"
#include "suite/output_files.h"

namespace krv::suite {
namespace {

std::mutex lastMutex;
SentList last;

// A cell without the blanks its picture pads it with.
std::string trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    // Example: "  AB  " gives first 2 and last 3, so substr(2, 2) is "AB"; an all-blank cell gives
    // "".
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string joinCells(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i) line += '\t';
        line += trimmed(cells[i]);
    }
    return line;
}

// The header line and one line per row, each cell as the list shows it.
std::vector<std::string> listLines(const ui::ListBox& list) {
    // A list reporting no columns is still read as one column, so the header line and each row
    // hold at least one cell.
    int columns = std::max(list.columnCount(), 1);
    std::vector<std::string> lines;
    std::vector<std::string> cells;
    for (int column = 1; column <= columns; ++column) cells.push_back(list.header(column));
    lines.push_back(joinCells(cells));
    for (std::size_t row = 1; row <= list.rowCount(); ++row) {
        cells.clear();
        for (int column = 1; column <= columns; ++column) cells.push_back(list.cell(row, column).text);
        lines.push_back(joinCells(cells));
    }
    return lines;
}

}  // namespace

std::string sentFileName(const std::string& header) {
    std::string name;
    for (char c : header) {
        // Control characters and the signs in the list become '_': "A/B: C" turns into "A_B_ C",
        // then "A_B_ C.tsv".
        bool allowed = static_cast<unsigned char>(c) >= 0x20 && std::string_view("\\/:*?\"<>|").find(c) == std::string_view::npos;
        name += allowed ? c : '_';
    }
    name = trimmed(name);
    return (name.empty() ? std::string("List") : name) + ".tsv";
}

SentList lastSentList() {
    std::lock_guard lock(lastMutex);
    return last;
}

}  // namespace krv::suite

void SendTo_Window(const krv::ui::ListBox& list, std::int32_t groupSize, const SendToGroup& group,
                   std::int32_t groupType) {
    using namespace krv::suite;
    logCall("KRVDATA:SendTo_Window", group.HEADER.clipped());
    char folder[261] = {};
    char name[261] = {};
    // The steps run in order and stop at the first failure, which the message reports from the
    // thread's error; nothing is offered, and the last send stays as it was.
    if (!krv::GetTempPathA(sizeof folder, folder) || !krv::GetTempFileNameA(folder, "LST", 0, name) ||
        !writeTextLines(krv::nativePath(name), listLines(list))) {
        krv::ui::message("The list " + group.HEADER.clipped() + " could not be sent.|" + krv::threadError().text,
                         "Send To", krv::ui::MessageIcon::Exclamation);
        return;
    }
    // A person in a browser gets the rows as a download, tab-separated for a spreadsheet.
    krv::ui::offerFile(krv::nativePath(name), sentFileName(group.HEADER.clipped()));
    std::lock_guard lock(lastMutex);
    // Updated only after the file was written and offered, under the lock lastSentList takes.
    last = {krv::nativePath(name), krv::moduleNameOf(group.CALLINGMODULE), group, groupSize, groupType};
}
