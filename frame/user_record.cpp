#include "frame/user_record.h"

#include "platform/classlib/levels.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/file_managers.h"

namespace krv {

bool fetchCurrentUser() {
    UserFile.clear();
    USR.UserID = GLO.USERID;
    if (AccessUserFile.TryFetch(UserFileRecord::KeyUserID).found()) return true;  // else told below, missing or failed
    std::string reason = threadError().text;
    UserFile.clear();
    ui::message(reason + " Getting User Record");
    return false;
}

}  // namespace krv
