#pragma once
// INI files: "[section]" lines followed by "key=value" lines, sections and keys matched
// without regard to case. A file name is in the module's form; a blank one means "WIN.INI"
// and a name without a folder lies in the INI folder (set once at start). Writes keep every
// other line of the file (comments, order, spelling), go to a temporary file that then
// replaces the original, and are serialised within the process.
#include <string>
#include <string_view>

namespace krv {

class IniFile {
public:
    explicit IniFile(std::string_view fileName = {});

    // The value of `key`, or `defaultValue` when the file, the section or the key is
    // missing. A key present with an empty value reads as blank.
    std::string read(std::string_view section, std::string_view key, std::string_view defaultValue = {}) const;

    // Sets `key` (adding the key or the section as needed). On failure the thread's error
    // state tells why and the file is left as it was.
    bool write(std::string_view section, std::string_view key, std::string_view value) const;

    const std::string& nativeFileName() const { return nativeFileName_; }

    // The folder (module form) for "WIN.INI" and for names without a folder.
    static void setIniFolder(std::string_view folder);

private:
    std::string nativeFileName_;
};

}  // namespace krv
