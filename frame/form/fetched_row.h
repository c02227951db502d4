#pragma once
// One row of a file read by its key into the file's buffer, for a form that shows what a
// value names or checks that it names anything. A row not on file is a plain miss; a row that
// could not be read (nor its file opened) is a failed read, kept in the caller's status so that
// the entry's accept or the window's event stops with the record retrieval warning.
//
//     ReadStatus read;
//     const bool onFile = fetched(INLoc, INLocRecord::KeyLocationID, [] { INL.LocationID = INTD.LocationFrom; }, read);
//     if (warnOfFailedRead(read)) return false;
//     text = described(INLoc, INLocRecord::KeyLocationID, [] { INL.LocationID = INTD.LocationFrom; },
//                      [] { return INL.Description.clipped(); }, read);
#include <functional>
#include <string>

#include "platform/runtime/data/file.h"
#include "platform/runtime/data/read_status.h"

namespace krv {

// Whether `key` finds a row once `prime` has set its fields (the row is then in the buffer);
// the file is opened when closed. A failure to open or read is added to `read`.
bool fetched(File& file, const KeyRef& key, const std::function<void()>& prime, ReadStatus& read);

// The text of the row `key` finds once `prime` has set its fields, blank when there is none or
// when it could not be read (the failure is then added to `read`).
std::string described(File& file, const KeyRef& key, const std::function<void()>& prime,
                      const std::function<std::string()>& text, ReadStatus& read);

}  // namespace krv
