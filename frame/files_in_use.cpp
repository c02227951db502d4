/*
 * Brackets each file manager's use between construction and destruction, and opens the underlying
 * files on request.
 */
#include "frame/files_in_use.h"

namespace krv {

FilesInUse::FilesInUse(std::initializer_list<FileManager*> files) : files_(files) {
    for (FileManager* file : files_) file->Open();
}

FilesInUse::~FilesInUse() {
    for (FileManager* file : files_) file->Close();
}

int FilesInUse::open() {
    // Files after the first one that fails stay unopened.
    for (FileManager* file : files_)
        if (!file->file().isOpen())
            if (int code = file->file().open()) return code;
    return 0;
}

}  // namespace krv
