#include "suite/company_setup.h"

#include <filesystem>
#include <system_error>

#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/left_behind.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/company_database.h"
#include "platform/runtime/data/data_session.h"

namespace krv::suite {
namespace {

constexpr std::string_view section = "Company";
constexpr std::string_view nameKey = "Name";
constexpr std::size_t nameWidth = 40;

IniFile setupOf(std::string_view dataFolder) { return IniFile(modulePath(nativePath(dataFolder)) + "\\Company.ini"); }

bool failed(const std::error_code& error, const std::filesystem::path& path) {
    if (!error) return false;
    setDriverError(error.value(), error.message(), path.string());
    return true;
}

// What a killed creation left under the company's name, with its journals.
bool removeUnfinished(const std::filesystem::path& database) {
    std::error_code error;
    for (const char* suffix : {"-wal", "-shm", ""}) {
        const std::filesystem::path file = database.string() + suffix;
        std::filesystem::remove(file, error);
        if (failed(error, file)) return false;
    }
    return true;
}

}  // namespace

bool createCompany(std::string_view dataFolder) {
    namespace fs = std::filesystem;
    const fs::path folder = nativePath(dataFolder);
    const fs::path database = folder / databaseFileName;
    std::error_code error;
    const bool present = fs::exists(database, error);
    if (failed(error, database)) return false;
    if (present) {
        bool company = true;
        if (wasEverACompany(dataFolder, company) != 0) return false;
        if (company) return createCompanyDatabase(dataFolder);  // kept as it is
        if (!removeUnfinished(database)) return false;
    }
    // What a creation killed before it was done left is removed, this process's own first.
    removeLeftBehind(folder, ".company-being-made-");
    const fs::path making = folder / processOwnedName(".company-being-made");
    fs::remove_all(making, error);
    fs::create_directory(making, error);
    if (failed(error, making)) return false;
    bool made = createCompanyDatabase(making.string());
    if (made) {   // linked, not renamed: a company another process made meanwhile is never replaced
        fs::create_hard_link(making / databaseFileName, database, error);
        if (error == std::errc::file_exists) made = createCompanyDatabase(dataFolder);
        else made = !failed(error, database);
    }
    std::error_code ignored;   // a leftover temporary folder is harmless; the first error is reported
    fs::remove_all(making, ignored);
    return made;
}

std::string companyName(std::string_view dataFolder) {
    if (dataFolder.empty()) return {};  // a session without a company
    return setupOf(dataFolder).read(section, nameKey);
}

bool setCompanyName(std::string_view dataFolder, std::string_view name) {
    return setupOf(dataFolder).write(section, nameKey, name.substr(0, nameWidth));
}

}  // namespace krv::suite
