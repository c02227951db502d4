#include "tests/support/temp_data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/runtime/data/data_session.h"

namespace krv::test {

TempDataFolder::TempDataFolder() : previous_(dataFolder()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "krv-data-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
    path_ = pattern;
    if (!createCompanyDatabase(path_)) throw std::runtime_error("cannot make the company database in " + path_);
    useOnThisThread();
}

TempDataFolder::~TempDataFolder() {
    closeSessionConnections();
    setDataFolder(previous_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempDataFolder::useOnThisThread() const { setDataFolder(path_); }

}  // namespace krv::test
