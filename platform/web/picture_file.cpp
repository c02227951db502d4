/*
 * Recognises pictures by comparing a file's leading bytes with a fixed list of prefixes, after
 * bounding the file's size before it is read.
 */
#include "platform/web/picture_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace krv::web {

std::optional<std::string> pictureType(std::string_view bytes) {
    struct Kind {
        std::string_view start;
        const char* type;
    };
    static constexpr Kind kinds[] = {{"\x89PNG\r\n\x1a\n", "image/png"},
                                     {"GIF87a", "image/gif"},
                                     {"GIF89a", "image/gif"},
                                     {"\xFF\xD8\xFF", "image/jpeg"},
                                     {"BM", "image/bmp"}};
    for (const Kind& kind : kinds) {
        // substr clips at the end, so input shorter than a prefix simply fails to match; the first
        // matching entry wins.
        if (bytes.substr(0, kind.start.size()) == kind.start) return kind.type;
    }
    return std::nullopt;
}

std::optional<std::string> readPicture(const std::string& path, std::string& bytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > largestPicture || ec)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // bytes keeps what was read even when the type check then returns nothing.
    if (in.bad()) return std::nullopt;
    return pictureType(bytes);
}

}  // namespace krv::web
