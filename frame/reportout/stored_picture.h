#pragma once
// A picture kept with the Images row in the thread's buffer, printed by a report's image
// control: written to a temporary file, loaded into the control and deleted again at once.
// PDFFILENAME, through which the picture's file is named, holds the report's PDF name again
// afterwards, also when nothing could be written or read.
//
//     if (lookUp(Images, ImagesRecord::KeyTypeStringID, status)) loadStoredPicture(report, image);
#include "platform/runtime/report/report.h"

namespace krv {

// False when the picture could not be read (none kept, or unreadable, or without width or
// height): the control then shows the built-in "no photo" picture.
bool loadStoredPicture(report::Report& report, int image);

}  // namespace krv
