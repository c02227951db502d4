#pragma once
// A read of one row by key for a report or a window that shows what the row says (an item's
// description, an order's date, a price). A row not on file is a plain miss that leaves the
// buffer cleared, so that the previous row's description, name, cost or category never passes
// for this one. A row that could not be read is a failed read, kept in the caller's status so
// that what the person asked for stops instead of showing the row as missing.
//
//     ReadStatus status;
//     POM.POID = POD.POID;
//     if (!lookUp(POMaster, POMasterRecord::KeyPOID, status) && status.failed()) return status;
#include "platform/runtime/data/file.h"
#include "platform/runtime/data/read_status.h"

namespace krv {

// True when the row was found. Otherwise the buffer is cleared, the thread's error is left as
// the read left it, and a failure other than "not on file" is added to `status`.
bool lookUp(File& file, const KeyRef& key, ReadStatus& status);

}  // namespace krv
