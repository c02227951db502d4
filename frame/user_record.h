#pragma once
// The current user's row (USERID) in the thread's UserFile buffer, for the procedures that
// depend on the user's rights.
//
//     if (fetchCurrentUser().failed()) return withdraw();   // told; the window does not open
#include "platform/runtime/data/read_result.h"

namespace krv {

// Reads the row; when it is not on file, says so (" Getting User Record"); when the read
// fails, tells the record retrieval warning naming UserFile and the driver's reason, once in
// a press of the person however many of its steps read the row again. Either way it leaves
// the buffer blank, so that the user has no rights rather than those of a row read before;
// a caller stops at a failure.
ReadResult fetchCurrentUser();

// For a window about to open whose changes need the user's rights: reads the row as above,
// true when it could not be read (told), so that the window does not open. A row not on file
// is said when a change is asked.
bool userRowUnreadable();

}  // namespace krv
