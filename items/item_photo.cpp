/*
 * Shows an item's photograph in a window's image control. show() first hides whatever was shown,
 * then fetches the item's Images row and has its image written to the temporary file named in
 * GLO.PDFFILENAME. It then measures that picture, fits it into the frame taken from the control at
 * construction, and moves, resizes and reveals the control. hide(), which the destructor also
 * runs, deletes the temporary file, so a photo's file exists only while the photo is shown.
 */
#include "items/item_photo.h"

#include <filesystem>

#include "platform/runtime/core/paths.h"
#include "platform/runtime/report/report_image.h"
#include "platform/suite/krvmisc.h"
#include "records/file_managers.h"

namespace krv {

std::optional<std::pair<int, int>> pictureSize(const std::string& name) {
    report::ImagePixels pixels;
    std::string error;
    // The size is learnt by loading the whole image; the loader's error text is not used.
    if (name.empty() || !report::loadImage(name, pixels, error)) return std::nullopt;
    if (pixels.width <= 0 || pixels.height <= 0) return std::nullopt;
    return std::make_pair(pixels.width, pixels.height);
}

std::optional<PhotoPlace> fitPhoto(int width, int height, const PhotoFrame& frame) {
    if (width <= 0 || height <= 0) return std::nullopt;
    // Example: a 400×800 picture in a 200×100 frame is too tall, so w = 100*400/800 = 50 and h =
    // 100. It is then not too wide, so it is placed at centreX-25, centreY-50 at 50×100.
    long w = width, h = height;
    if (h > frame.height) {
        w = static_cast<long>(frame.height) * w / h;
        h = frame.height;
    }
    if (w > frame.width) {
        // Example: an 800×200 picture in a 200×100 frame is not too tall, but 800 > 200, so h =
        // 200*200/800 = 50 and w = 200.
        h = static_cast<long>(frame.width) * h / w;
        w = frame.width;
    }
    return PhotoPlace{frame.centreX - static_cast<int>(w) / 2, frame.centreY - static_cast<int>(h) / 2,
                      static_cast<int>(w), static_cast<int>(h)};
}

ItemPhoto::ItemPhoto(ui::Window& window, int image, bool withTip) : window_(window), image_(image), withTip_(withTip) {
    const ui::Control& c = window.control(image);
    // The frame is read once, from the control as designed, because show() moves and resizes the
    // control. Reading it later would fit each photo into the previous photo's place.
    frame_ = {c.width, c.height, c.x + c.width / 2, c.y + c.height / 2};
}

ItemPhoto::~ItemPhoto() { hide(); }

bool ItemPhoto::shown() const { return !window_.control(image_).hide; }

void ItemPhoto::hide() {
    ui::Control& c = window_.control(image_);
    c.hide = true;
    c.text.clear();
    if (withTip_) c.tip.clear();
    if (!file_.empty()) {
        std::error_code ignored;
        // Failing to delete the file is ignored; the name is forgotten either way.
        std::filesystem::remove(nativePath(file_), ignored);
        file_.clear();
    }
    picture_.clear();
}

void ItemPhoto::show(std::string_view itemId) {
    hide();
    IMG.Type = "Item";
    IMG.StringID = itemId;
    IMG.Description = "Item Photograph";
    // Both a missing row and a failed read end here, leaving the photo hidden.
    if (AccessImages.TryFetch(IMG.KeyTypeStringID) != Level::Benign) return;
    EXTRACTIMAGEFILE();
    file_ = GLO.PDFFILENAME.clipped();
    // If the file cannot be read, picture_ falls back to the built-in picture. file_ still names
    // the temporary file, so hide() deletes it.
    picture_ = file_;
    auto size = pictureSize(picture_);
    if (!size) {
        picture_ = noPhotoPicture;
        size = pictureSize(picture_);
    }
    const PhotoPlace place = *fitPhoto(size->first, size->second, frame_);
    ui::Control& c = window_.control(image_);
    c.text = picture_;
    c.x = place.x;
    c.y = place.y;
    c.width = place.width;
    c.height = place.height;
    c.hide = false;
    if (withTip_) c.tip = "Open image using default viewer";
    window_.display(image_);
}

}  // namespace krv
