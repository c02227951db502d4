/*
 * Maps page numbers to picture file names in the preview's folder and back again. operator[]
 * builds a name from a zero-based index. pageOf accepts a name only when rebuilding it from its
 * number gives the very same name.
 */
#include "platform/kits/preview/preview_pictures.h"

#include <cstdio>

namespace krv::preview {

std::string PreviewPictures::operator[](std::size_t index) const {
    char leaf[40];
    // %05zu pads to at least five digits: index 0 gives "/page00001.png", and index 99999 gives
    // "/page100000.png".
    std::snprintf(leaf, sizeof leaf, "/page%05zu.png", index + 1);
    return folder_ + leaf;
}

std::size_t PreviewPictures::pageOf(const std::string& pictureFile) const {
    const std::string start = folder_ + "/page";
    if (folder_.empty() || !pictureFile.starts_with(start) || !pictureFile.ends_with(".png")) return 0;
    const std::string digits = pictureFile.substr(start.size(), pictureFile.size() - start.size() - 4);
    // At most 18 digits, so stoull cannot overflow.
    if (digits.empty() || digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    const std::size_t page = std::stoull(digits);
    // Rebuilding rejects spellings that parse but differ, such as "page000001.png" for page 1.
    return page >= 1 && page <= pages_ && (*this)[page - 1] == pictureFile ? page : 0;
}

}  // namespace krv::preview
