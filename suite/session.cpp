#include "suite/session.h"

#include <algorithm>
#include <cctype>

#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/private_files.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/read_status.h"
#include "records/cost_code_length.h"
#include "records/globals.h"
#include "records/user_file.h"
#include "suite/company_setup.h"

namespace krv::suite {
namespace {

constexpr std::string_view profilesFolderName = "Profiles";  // in the company's data folder

// The folder of the user's own settings files (the item form's Wizard box, the item list's
// layout), made when missing; blank when it cannot be made, and then nothing is kept.
std::string userSettingsFolder(const std::string& userId) {
    const std::string id = clip(userId);
    const bool plainId =
        !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c); });
    if (!plainId) return {};
    const std::string folder = clip(GLO.DATAPATH.view()) + "\\" + std::string(profilesFolderName) + "\\" + id;
    std::string error;
    return makePrivateFolders(nativePath(folder), error) ? folder : std::string();
}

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
    GLO.INIPATH = userSettingsFolder(settings.userId);
    // Nothing is on screen yet: codes that cannot be read are read again, and the failure told,
    // where a cost code is checked.
    ReadStatus codesRead;
    (void)readCostCodeNumberLength(codesRead);
    return loadCurrentUser();
}

bool loadCurrentUser() {
    if (!UserFile.isOpen() && UserFile.open() != errors::noError) return withdrawRights();
    USR.UserID = GLO.USERID;
    // A user not on file and a failed read both leave no rights, the thread's error saying which.
    if (ReadStatus read; !read.took(UserFile.get(UserFileRecord::KeyUserID))) return withdrawRights();
    return true;
}

}  // namespace krv::suite
