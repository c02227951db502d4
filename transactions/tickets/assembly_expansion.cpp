/*
 * Flips an assembly header's Expanded flag by reading the header and writing it back inside one
 * short write, so a header removed meanwhile is left unwritten.
 */
#include "transactions/tickets/assembly_expansion.h"

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/in_as_hd.h"
#include "records/short_write.h"

namespace krv {

int toggleAssemblyExpanded(std::uint32_t assemblyId) {
    const int code = inWriteTransaction({&INAsHd}, [&] {
        INAsHd.clear();
        INAH.RecordID = assemblyId;
        if (std::optional<int> done = unlessRowRead(INAsHd.get(INAsHdRecord::KeyRecordID))) return *done;
        INAH.Expanded = INAH.Expanded == 1 ? 0 : 1;
        return INAsHd.put();
    });
    if (code != 0) ui::message(threadError().text + " Saving INAsHd");
    return code;
}

}  // namespace krv
