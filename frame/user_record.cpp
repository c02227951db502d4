#include "frame/user_record.h"

#include <cstdint>
#include <optional>
#include <string>

#include "frame/failed_read_warning.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/file_managers.h"

namespace krv {

namespace {

thread_local std::optional<std::uint64_t> userReadFailureToldIn;  // the press (Desktop::pressesTaken)

// Reads the row into the buffer, left blank unless it was read; a failure told once a press.
// `reason` takes the runtime's text of a read that found no row.
ReadResult readUserRow(std::string& reason) {
    UserFile.clear();
    USR.UserID = GLO.USERID;
    ReadResult read = AccessUserFile.TryFetch(UserFileRecord::KeyUserID);
    if (read.found()) return read;
    reason = threadError().text;
    UserFile.clear();
    const std::uint64_t press = ui::Desktop::current().pressesTaken;
    if (read.notThere() || userReadFailureToldIn == press) return read;
    userReadFailureToldIn = press;
    ReadStatus status;
    static_cast<void>(status.took(read));
    warnOfFailedRead(status);
    return read;
}

}  // namespace

ReadResult fetchCurrentUser() {
    std::string reason;
    ReadResult read = readUserRow(reason);
    if (read.notThere()) ui::message(reason + " Getting User Record");
    return read;
}

bool userRowUnreadable() {
    std::string reason;
    return readUserRow(reason).failed();
}

}  // namespace krv
