#pragma once
// One use of a file that may or may not be open already: the file is opened for the use
// when it is closed, and closed again after it, so that a caller leaves the file as it
// found it.
//
//     bool written = withFileOpen(UserFile, [] { return UserFile.put() == errors::noError; });
//     if (!written) report(threadError());
#include <functional>

#include "platform/runtime/data/file.h"

namespace krv {

// Runs `work` with `file` open. False when the file could not be opened, when `work`
// returned false, or when the file opened here could not be closed; the thread's error is
// then the first failure's.
bool withFileOpen(File& file, const std::function<bool()>& work);

}  // namespace krv
