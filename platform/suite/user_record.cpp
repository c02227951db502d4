/*
 * Adds or updates a user's rights record in UserFile. The file is opened for just this call if it
 * was closed. write looks the user up by UserID. An existing record gets its item and location
 * rights changed and is put back. A new record gets the next free record number and all item-tab
 * rights, then is added. When the file was opened here, the write's error is kept across the
 * close, so the caller sees it rather than the close's outcome.
 */
#include "platform/suite/user_record.h"

#include "platform/runtime/core/thread_error.h"
#include "records/user_file.h"

namespace krv::suite {
namespace {

// The next free record number: one past the highest in the file.
bool nextRecordId(unsigned long& id) {
    // Starting at 1 means an empty file gives 1. Records with ids 3 and 7 give 8. Any read error
    // other than the end of the file aborts the scan.
    id = 1;
    if (UserFile.set() != errors::noError) return false;
    for (int read = UserFile.next(); read != errors::recordNotAvailable; read = UserFile.next()) {
        if (read != errors::noError) return false;
        id = std::max<unsigned long>(id, USR.RecordID + 1);
    }
    return true;
}

bool write(std::string_view userId, const UserRights& rights) {
    UserFile.clear();
    USR.UserID = userId;
    int found = UserFile.get(UserFileRecord::KeyUserID);
    // Only "found" and "not found" go on; any other lookup error fails the write.
    if (found != errors::noError && found != errors::recordNotFound) return false;
    if (found == errors::recordNotFound) {
        unsigned long id = 0;
        if (!nextRecordId(id)) return false;
        // The record is cleared again because the scan left the last record it read in USR.
        UserFile.clear();
        USR.RecordID = id;
        USR.UserID = userId;
        USR.ItemTabRights = "11111111";
    }
    USR.ItemRights = rights.items ? 1 : 0;
    USR.LocationRights = rights.locations ? 1 : 0;
    // An existing record is rewritten with put; a new one is added.
    return (found == errors::noError ? UserFile.put() : UserFile.add()) == errors::noError;
}

}  // namespace

bool keepUserRecord(std::string_view userId, const UserRights& rights) {
    const bool wasOpen = UserFile.isOpen();
    if (!wasOpen && UserFile.open() != errors::noError) return false;
    bool written = write(userId, rights);
    if (!wasOpen) {
        // Closing may change the thread error, so the write's failure is saved first and restored
        // afterwards.
        ThreadError failure = threadError();
        UserFile.close();
        if (!written) setErrorText(failure.code, failure.text, failure.fileName);
    }
    return written;
}

}  // namespace krv::suite
