/*
 * Provides the steps both item pictures share: setting the Images key for an item, sizing and
 * fitting a picture, and owning the extracted temporary file. extract() deletes any earlier file
 * before writing a new one, so one ExtractedPicture holds at most one file at a time.
 */
#include "items/item_picture.h"

#include <filesystem>

#include "platform/runtime/core/paths.h"
#include "records/file_managers.h"
#include "suite/krvmisc.h"

namespace krv {

std::optional<std::pair<int, int>> pictureSize(const std::string& name) {
    report::ImagePixels pixels;
    std::string error;
    if (name.empty() || !report::loadImage(name, pixels, error)) return std::nullopt;
    if (pixels.width <= 0 || pixels.height <= 0) return std::nullopt;
    return std::make_pair(pixels.width, pixels.height);
}

std::optional<PhotoPlace> fitPhoto(int width, int height, const PhotoFrame& frame) {
    if (width <= 0 || height <= 0) return std::nullopt;
    long w = width, h = height;
    if (h > frame.height) {
        // The width is scaled using the original height before the height is clamped, which keeps
        // the proportions.
        w = static_cast<long>(frame.height) * w / h;
        h = frame.height;
    }
    if (w > frame.width) {
        h = static_cast<long>(frame.width) * h / w;
        w = frame.width;
    }
    return PhotoPlace{frame.centreX - static_cast<int>(w) / 2, frame.centreY - static_cast<int>(h) / 2,
                      static_cast<int>(w), static_cast<int>(h)};
}

bool fetchItemImage(std::string_view itemId, ReadStatus& read) {
    IMG.Type = "Item";
    IMG.StringID = itemId;
    IMG.Description = "Item Photograph";
    // The three key fields must be set before the fetch. read.took records whether the row was
    // found or the read failed.
    return read.took(AccessImages.TryFetch(ImagesRecord::KeyTypeStringID));
}

ExtractedPicture::~ExtractedPicture() { remove(); }

const std::string& ExtractedPicture::extract() {
    remove();
    EXTRACTIMAGEFILE();
    // EXTRACTIMAGEFILE leaves the written file's name in GLO.PDFFILENAME; a copy is kept so the
    // file can be deleted later.
    path_ = GLO.PDFFILENAME.clipped();
    return path_;
}

void ExtractedPicture::remove() {
    // With nothing extracted there is nothing to delete, so remove() can be called again safely.
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove(nativePath(path_), ignored);
    path_.clear();
}

}  // namespace krv
