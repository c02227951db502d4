#pragma once
// The item's photograph beside an item list: the picture kept with the item's Images row,
// written to a temporary file and shown in the list's image control, fitted into the
// control's designed frame with its proportions kept. A photo that cannot be read, or has no
// width or height, shows the built-in "no photo" picture. Each new photo deletes the file of
// the one before; so does hide().
//
//     ItemListPhoto photo(window, imageControl, /*withTip=*/true);
//     photo.show(INM.ItemID.clipped());
#include <string>
#include <string_view>

#include "items/item_picture.h"
#include "platform/runtime/ui/window.h"

namespace krv {

class ItemListPhoto {
public:
    // `image` is the control showing the photo, placed as designed; `withTip` gives the
    // shown photo the tip inviting a click that opens it.
    ItemListPhoto(ui::Window& window, int image, bool withTip);
    ~ItemListPhoto();
    ItemListPhoto(const ItemListPhoto&) = delete;
    ItemListPhoto& operator=(const ItemListPhoto&) = delete;

    // Shows the photograph of `itemId`; hidden when the item has none.
    void show(std::string_view itemId);
    // Hides the photo and deletes its temporary file.
    void hide();
    bool shown() const;
    // The picture shown: the temporary file's path or the built-in picture's name.
    const std::string& picture() const { return picture_; }

private:
    ui::Window& window_;
    int image_;
    bool withTip_;
    PhotoFrame frame_;
    ExtractedPicture file_;   // the temporary file of the photo shown
    std::string picture_;
};

}  // namespace krv
