// A path split into drive, folder, name and extension, and joined again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace krv {

// Bits of FileNameParts::FLAGS: which parts are present.
namespace fileparts {
inline constexpr std::int16_t wildcards = 1;
inline constexpr std::int16_t extension = 2;
inline constexpr std::int16_t fileName = 4;
inline constexpr std::int16_t directory = 8;
inline constexpr std::int16_t drive = 16;
}  // namespace fileparts

// `flags` with `bit` set when `on`, cleared otherwise.
std::int16_t SetFlagBit(std::int16_t flags, std::int16_t bit, bool on);

class FileNameParts {
public:
    std::int16_t FLAGS = 0;
    std::string DRIVE;      // "D:"
    std::string DIRECTORY;  // "\Out\"
    std::string NAME;       // without extension
    std::string EXT;        // ".pdf"

    void Clear();
    // Splits the path (cut to 260 characters); `addBackslash` 1 reads it as a folder.
    std::int16_t Split(std::string_view path, bool addBackslash);
    std::string Merge() const;

    std::uint8_t SetExt(std::string_view text);
    void SetName(std::string_view text);
    std::uint8_t SetDirectory(std::string_view text);
    std::uint8_t SetDrive(std::string_view text);

    bool HasExt() const { return !EXT.empty(); }
    bool HasDirectory() const { return !DIRECTORY.empty(); }
    bool HasDrive() const { return !DRIVE.empty(); }
    const std::string& GetName() const { return NAME; }
    const std::string& GetDirectory() const { return DIRECTORY; }
    const std::string& GetDrive() const { return DRIVE; }
};

}  // namespace krv
