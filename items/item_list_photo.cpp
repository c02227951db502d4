/*
 * Shows an item's stored photo in one image control, fitted into the rectangle the control had at
 * construction. Hides it again, deleting the photo's temporary file; the destructor also hides it.
 */
#include "items/item_list_photo.h"

#include "frame/failed_read_warning.h"

namespace krv {

ItemListPhoto::ItemListPhoto(ui::Window& window, int image, bool withTip)
    : window_(window), image_(image), withTip_(withTip) {
    const ui::Control& c = window.control(image);
    // Keeps the designed size and centre. A 100x60 control at (10,20) gives width 100, height 60
    // and centre (60,50), so the control's position and size changing in show() never shrinks
    // later fits.
    frame_ = {c.width, c.height, c.x + c.width / 2, c.y + c.height / 2};
}

ItemListPhoto::~ItemListPhoto() { hide(); }

bool ItemListPhoto::shown() const { return !window_.control(image_).hide; }

void ItemListPhoto::hide() {
    ui::Control& c = window_.control(image_);
    c.hide = true;
    c.text.clear();
    if (withTip_) c.tip.clear();
    file_.remove();
    picture_.clear();
}

void ItemListPhoto::show(std::string_view itemId) {
    // Hiding first removes the previous photo's file before a new one is extracted, and leaves the
    // control hidden if the read fails.
    hide();
    ReadStatus read;
    if (!fetchItemImage(itemId, read)) {
        warnOfFailedRead(read);
        return;
    }
    picture_ = file_.extract();
    auto size = pictureSize(picture_);
    // A picture whose size cannot be read is replaced by the built-in picture, and that picture's
    // size is taken instead.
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
    if (withTip_) c.tip = openPictureTip;
    window_.display(image_);
}

}  // namespace krv
