// INI files as found on disk, and writes into them. The input is the file's bytes, then a
// zero byte and "section", "key" and "value" on their own lines. A write that succeeds must
// read back: the reader finds the value just written.
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/temp_folder.h"
#include "tests/fuzz/fuzz_driver.h"

namespace {

// A private folder for the file, removed when the run ends; the INI paths resolve inside it.
struct Folder {
    Folder() { krv::setDriveRoot(folder.string()); }
    std::string path() const { return folder.string(); }
    krv::TempFolder folder{"krv-fuzz-ini"};
};

std::string_view nextLine(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folder folder;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    std::string_view rest = split == std::string_view::npos ? std::string_view("S\nK\nV") : input.substr(split + 1);
    std::ofstream(folder.path() + "/fuzz.ini", std::ios::binary | std::ios::trunc) << input.substr(0, split);

    const krv::IniFile ini("C:\\fuzz.ini");
    const std::string_view section = nextLine(rest), key = nextLine(rest), value = nextLine(rest);
    (void)ini.read(section, key, "default");
    (void)ini.read("", "", "default");
    if (ini.write(section, key, value) && ini.read(section, key, "\x01 not found") != trimmed(value)) {
        std::abort();  // written, and then not found as written
    }
    return 0;
}
