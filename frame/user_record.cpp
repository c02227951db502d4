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
}  // namespace

ReadResult fetchCurrentUser() {
    UserFile.clear();
    USR.UserID = GLO.USERID;
    const ReadResult read = AccessUserFile.TryFetch(UserFileRecord::KeyUserID);
    if (read.found()) return read;
    const std::string reason = threadError().text;
    UserFile.clear();
    if (read.notThere()) {
        ui::message(reason + " Getting User Record");
        return read;
    }
    const std::uint64_t press = ui::Desktop::current().pressesTaken;
    if (userReadFailureToldIn == press) return read;  // told in this press already
    userReadFailureToldIn = press;
    ReadStatus status;
    static_cast<void>(status.took(read));
    warnOfFailedRead(status);
    return read;
}

}  // namespace krv
