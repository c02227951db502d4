/*
 * Makes a new company database in a temporary folder and points this thread's data session at it;
 * destruction closes the session's connections and restores the previous folder.
 */
#include "tests/support/temp_data_folder.h"

#include <stdexcept>

#include "platform/runtime/data/data_session.h"

namespace krv::test {

TempDataFolder::TempDataFolder() : previous_(dataFolder()) {
    if (!createCompanyDatabase(path_)) throw std::runtime_error("cannot make the company database in " + path_);
    useOnThisThread();
}

TempDataFolder::~TempDataFolder() {
    // Connections close first, while the folder still exists, because the member folder and its
    // database are removed after this body runs.
    closeSessionConnections();
    setDataFolder(previous_);
}

void TempDataFolder::useOnThisThread() const { setDataFolder(path_); }

}  // namespace krv::test
