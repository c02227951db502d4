#pragma once
// A report's read of one row by key, to show what the row says (an item's description, an
// order's date, a price): a row not on file is a plain miss that leaves the buffer cleared,
// as fetchOrClear does; a row that could not be read is a failed read, kept in the pass's
// status so that the report stops instead of printing the row as missing.
//
//     ReadStatus status;
//     POM.POID = POD.POID;
//     if (!lookUp(POMaster, POMasterRecord::KeyPOID, status) && status.failed()) return status;
#include "platform/runtime/data/file.h"
#include "platform/runtime/data/read_status.h"

namespace krv {

// True when the row was found. Otherwise the buffer is cleared and a failure other than "not
// on file" is added to `status`.
bool lookUp(File& file, const KeyRef& key, ReadStatus& status);

}  // namespace krv
