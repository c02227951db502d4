/*
 * Opens the files a short write needs and runs its steps in a transaction, beginning one only when
 * none is active. It also turns a read's not-found code into nothing to do.
 */
#include "records/short_write.h"

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/abandon_transaction.h"
#include "platform/runtime/data/transaction.h"

namespace krv {

int openFiles(std::initializer_list<File*> files) {
    for (File* file : files)
        if (!file->isOpen())
            if (int code = file->open()) return code;
    return 0;
}

int inWriteTransaction(std::initializer_list<File*> files, const std::function<int()>& steps) {
    if (int code = openFiles(files)) return code;
    // The outer transaction's owner commits or abandons, so the steps' code passes straight up.
    if (transactionActive()) return steps();
    if (int code = beginTransaction(shortWriteWaitSeconds, files)) return code;
    if (int code = steps()) {
        abandonTransaction();
        return code;
    }
    return commitTransaction();
}

std::optional<int> unlessRowRead(int readCode) {
    if (readCode == 0) return std::nullopt;
    if (readCode != errors::recordNotFound) return readCode;
    clearError();
    return 0;
}

}  // namespace krv
