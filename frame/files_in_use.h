#pragma once
// Files a procedure uses while it runs: each file manager's use begins when the object is
// made and ends when it goes, so that a file the procedure opened is closed after it, while
// a file its caller holds through its manager stays open. Helpers called in between may open
// and close the same managers without closing the file under the procedure.
//
//   FilesInUse files{&AccessINVendor, &AccessAPVendor};
//   if (int code = files.open()) return code;   // now, with the runtime code of a failure
#include <initializer_list>
#include <vector>

#include "platform/classlib/file_manager.h"

namespace krv {

class FilesInUse {
public:
    FilesInUse(std::initializer_list<FileManager*> files);
    ~FilesInUse();
    FilesInUse(const FilesInUse&) = delete;
    FilesInUse& operator=(const FilesInUse&) = delete;

    // Opens the files not open yet; the runtime code of the first that cannot be opened,
    // reported to nobody (the caller says what it could not do).
    [[nodiscard]] int open();

private:
    std::vector<FileManager*> files_;
};

}  // namespace krv
