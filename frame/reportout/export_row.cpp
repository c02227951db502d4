#include "frame/reportout/export_row.h"

#include "records/globals.h"

namespace krv {

void addExportRow(std::string_view row) {
    RxQueueRow entry;
    entry.Text = row;
    GLO.RXQUEUE.add(entry);
}

}  // namespace krv
