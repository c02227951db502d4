#pragma once
// The session of one user thread, as the data library sets it up before the host runs a
// procedure there: the company's data folder, the session globals (the company's name from
// its own setup, see company_setup.h; the length of the cost-code numbers its job cost keeps)
// and the user's own UserFile row in the thread's user buffer.
#include <string>

namespace krv::suite {

struct SessionSettings {
    std::string dataFolder;  // the company data folder, module or native form
    std::string userId;
    std::string companyId;
};

// Points the calling thread at the company and the user. Returns whether the user's row
// was read (see loadCurrentUser).
bool startSession(const SessionSettings& settings);

// Reads the UserFile row of GLO.USERID into USR. When it cannot be read, USR is left
// blank with every right withdrawn (never holding another user's row), the thread's
// error tells why, and the result is false.
bool loadCurrentUser();

}  // namespace krv::suite
