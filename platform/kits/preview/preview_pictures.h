// The picture files of a preview's pages: page n's picture is "page" and n in five digits
// (more when needed), ".png", in the preview's own folder. The names follow from the page
// numbers, so a preview of any length holds none of them; each picture is drawn when it is
// first asked for (previewPicture).
#pragma once

#include <cstddef>
#include <string>

namespace krv::preview {

class PreviewPictures {
public:
    PreviewPictures() = default;
    PreviewPictures(std::string folder, std::size_t pages) : folder_(std::move(folder)), pages_(pages) {}

    std::size_t size() const { return pages_; }
    bool empty() const { return pages_ == 0; }
    // The picture file of page `index` + 1.
    std::string operator[](std::size_t index) const;
    std::string front() const { return (*this)[0]; }
    const std::string& folder() const { return folder_; }

    // The page number of `pictureFile` when it is one of these pictures, else 0.
    std::size_t pageOf(const std::string& pictureFile) const;

private:
    std::string folder_;  // native
    std::size_t pages_ = 0;
};

}  // namespace krv::preview
