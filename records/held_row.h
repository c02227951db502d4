#pragma once
// A record a form read earlier is written back through the row its file read last, so that
// the runtime refuses the rewrite (89 "Record Changed By Another Station") when another
// station changed or removed the row since. A write that needs what it replaces (a line's
// commitment, a header's other fields) takes it from the row as it was read, never from a read
// made just before the write, which would pass over the other station's change.
//
//   INTicketRecord header{};
//   if (int rc = rowHeldAsRead(INTicket, header, [&](const INTicketRecord& r) { return r.TicketID == id; }))
//       return rc;   // changed, removed, or another row read since
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/file.h"

namespace krv {

// 0 with `asRead` the row `file` read last as it was read, while that row is the one
// `isTheRow` names and is still stored so; else 89 (the thread's error naming the file).
template <class Record, class IsTheRow>
[[nodiscard]] int rowHeldAsRead(File& file, Record& asRead, IsTheRow isTheRow) {
    if (file.rowAsRead(asRead) && isTheRow(static_cast<const Record&>(asRead)) && file.rowReadUnchanged()) return 0;
    setError(errors::recordChanged, file.declaration().name);
    return errors::recordChanged;
}

}  // namespace krv
