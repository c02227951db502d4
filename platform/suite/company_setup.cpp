/*
 * Keeps the company's name under the Name key in the [Company] section of Company.ini, in the
 * folder resolved from the data folder. With an empty data folder the read gives an empty name and
 * opens no file.
 */
#include "platform/suite/company_setup.h"

#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/paths.h"

namespace krv::suite {
namespace {

constexpr std::string_view section = "Company";
constexpr std::string_view nameKey = "Name";
constexpr std::size_t nameWidth = 40;

IniFile setupOf(std::string_view dataFolder) { return IniFile(modulePath(nativePath(dataFolder)) + "\\Company.ini"); }

}  // namespace

std::string companyName(std::string_view dataFolder) {
    if (dataFolder.empty()) return {};  // a session without a company
    return setupOf(dataFolder).read(section, nameKey);
}

bool setCompanyName(std::string_view dataFolder, std::string_view name) {
    // Names longer than nameWidth are cut when written: a 45-character name keeps only its first
    // 40 characters.
    return setupOf(dataFolder).write(section, nameKey, name.substr(0, nameWidth));
}

}  // namespace krv::suite
