#include "tests/support/temp_data_folder.h"

#include "platform/runtime/data/data_session.h"

namespace krv::test {

TempDataFolder::TempDataFolder() : previous_(dataFolder()) { useOnThisThread(); }

TempDataFolder::~TempDataFolder() {
    closeSessionConnections();
    setDataFolder(previous_);
}

void TempDataFolder::useOnThisThread() const { setDataFolder(path_); }

}  // namespace krv::test
