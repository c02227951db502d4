#include "suite/session.h"

#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "records/globals.h"
#include "records/user_file.h"
#include "suite/company_setup.h"

namespace krv::suite {
namespace {

// Leaves USR blank with no rights, keeping the thread's error that explains why.
bool withdrawRights() {
    ThreadError failure = threadError();
    UserFile.clear();
    USR.ItemRights = 0;
    USR.LocationRights = 0;
    USR.BackupBeforePosting = 0;
    USR.ItemTabRights = "00000000";
    setErrorText(failure.code, failure.text, failure.fileName);
    return false;
}

}  // namespace

bool startSession(const SessionSettings& settings) {
    setDataFolder(settings.dataFolder);
    GLO.DATAPATH = modulePath(dataFolder());
    GLO.USERID = settings.userId;
    GLO.COMPANYID = settings.companyId;
    GLO.COMPANYNAME = companyName(settings.dataFolder);
    return loadCurrentUser();
}

bool loadCurrentUser() {
    if (!UserFile.isOpen() && UserFile.open() != errors::noError) return withdrawRights();
    USR.UserID = GLO.USERID;
    if (UserFile.get(UserFileRecord::KeyUserID) != errors::noError) return withdrawRights();
    return true;
}

}  // namespace krv::suite
