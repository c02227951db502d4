/*
 * Adds or updates a user's UserFile row inside withFileOpen, so the file stays open for the
 * lookup, the scan for a free number and the put or add. An existing row keeps its other fields
 * and gets only the two rights; a new one gets the next record number and all of its item tab
 * rights set.
 */
#include "suite/user_record.h"

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/file_use.h"
#include "platform/runtime/data/read_status.h"
#include "records/user_file.h"

namespace krv::suite {
namespace {

// The next free record number: one past the highest in the file.
bool nextRecordId(unsigned long& id) {
    id = 1;
    if (ReadStatus positioned; !positioned.took(UserFile.set())) return false;
    // Only the end-of-file status ends the scan; any other error fails it, so a partial scan never
    // yields a number already in use.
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
    if (found != errors::noError && found != errors::recordNotFound) return false;
    if (found == errors::recordNotFound) {
        unsigned long id = 0;
        if (!nextRecordId(id)) return false;
        // The scan left the last row in the buffer; clearing keeps the new row from inheriting its
        // fields.
        UserFile.clear();
        USR.RecordID = id;
        USR.UserID = userId;
        USR.ItemTabRights = "11111111";
    }
    USR.ItemRights = rights.items ? 1 : 0;
    USR.LocationRights = rights.locations ? 1 : 0;
    return (found == errors::noError ? UserFile.put() : UserFile.add()) == errors::noError;
}

}  // namespace

bool keepUserRecord(std::string_view userId, const UserRights& rights) {
    return withFileOpen(UserFile, [&] { return write(userId, rights); });
}

}  // namespace krv::suite
