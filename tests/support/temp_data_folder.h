#pragma once
// A company data folder with a new, empty company database in a temporary directory for
// one test: the constructing thread's data session points at it until the folder goes, and
// then the folder is removed with its database. Other threads of the test call
// useOnThisThread().
#include <string>

#include "platform/runtime/core/temp_folder.h"

namespace krv::test {

class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& path() const { return path_; }
    // Points the calling thread's data session at this folder.
    void useOnThisThread() const;

private:
    TempFolder folder_{"krv-data"};
    std::string path_ = folder_.string();
    std::string previous_;
};

}  // namespace krv::test
