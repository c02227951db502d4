#pragma once
// Where a function of the data library stops at a failed read: the person is told once, by the
// record retrieval error naming the file that could not be read and the driver's reason, and
// the function hands on nothing of what it read.
//
//     krv::ReadStatus read;
//     const std::vector<NotesRecord> notes = notesToPrint(owner, entity, read);
//     if (krv::suite::toldFailedRead(read)) return;
#include "platform/runtime/data/read_status.h"

namespace krv::suite {

// Tells the person when `read` failed; true then.
bool toldFailedRead(const ReadStatus& read);

}  // namespace krv::suite
