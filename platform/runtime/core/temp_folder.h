#pragma once
// Private temporary folders. A TempFolder is made under the configured temporary folder
// (setTempFolder; by default the system's, which honours $TMPDIR) with a fresh name that no
// other process can take (created exclusively, mode 0700), and removed with everything in
// it when the object goes: on every return path and when an exception passes.
//
//     std::string error;
//     std::optional<TempFolder> pages = TempFolder::create("krv-pages", error);
//     if (!pages) return report(error);
//     std::optional<std::filesystem::path> pdf = pages->createFile("print", ".pdf", error);
//
// Files made with createFile are created exclusively with mode 0600.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace krv {

// The native folder under which temporary folders and files are made; empty restores the
// system's temporary folder.
void setTempFolder(std::string_view nativeFolder);
// The folder setTempFolder gave, empty when none was given.
std::filesystem::path configuredTempFolder();
// The configured temporary folder, or the system's; empty when $TMPDIR names no folder.
std::filesystem::path tempFolderBase();

class TempFolder {
public:
    // A new folder named `prefix` + "-" + a random suffix; nullopt with the reason in `error`.
    static std::optional<TempFolder> create(std::string_view prefix, std::string& error);
    // The same for code that cannot go on without it (tests, benchmarks): throws
    // std::runtime_error on failure.
    explicit TempFolder(std::string_view prefix);

    TempFolder(TempFolder&& other) noexcept;
    TempFolder& operator=(TempFolder&& other) noexcept;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& path() const { return path_; }
    std::string string() const { return path_.string(); }
    std::filesystem::path operator/(const std::filesystem::path& leaf) const { return path_ / leaf; }

    // A new empty file named `stem` + "-" + a random part + `suffix`; nullopt with the
    // reason in `error`.
    std::optional<std::filesystem::path> createFile(std::string_view stem, std::string_view suffix,
                                                    std::string& error) const;

private:
    TempFolder() = default;
    void remove() noexcept;

    std::filesystem::path path_;
};

}  // namespace krv
