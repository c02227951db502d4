#pragma once
// The item's photograph beside an item list: the picture kept with the item's Images row,
// written to a temporary file and shown in the list's image control, fitted into the
// control's designed frame with its proportions kept. A photo that cannot be read, or has no
// width or height, shows the built-in "no photo" picture. Each new photo deletes the file of
// the one before; so does hide().
//
//     ItemPhoto photo(window, imageControl, /*withTip=*/true);
//     photo.show(INM.ItemID.clipped());
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime/report/report_image.h"
#include "platform/runtime/ui/window.h"

namespace krv {

using report::noPhotoPicture;

// Where a picture goes: the largest size a photo is shown at, and the centre it is shown on.
struct PhotoFrame {
    int width = 0, height = 0, centreX = 0, centreY = 0;
};
struct PhotoPlace {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PhotoPlace&, const PhotoPlace&) = default;
};

// The picture's size in pixels; none when it cannot be read or is empty.
std::optional<std::pair<int, int>> pictureSize(const std::string& name);

// A picture of `width` by `height` fitted into `frame`: first to its height when taller,
// then to its width when still wider, centred on the frame's centre. None for a picture
// without width or height.
std::optional<PhotoPlace> fitPhoto(int width, int height, const PhotoFrame& frame);

class ItemPhoto {
public:
    // `image` is the control showing the photo, placed as designed; `withTip` gives the
    // shown photo the tip inviting a click that opens it.
    ItemPhoto(ui::Window& window, int image, bool withTip);
    ~ItemPhoto();
    ItemPhoto(const ItemPhoto&) = delete;
    ItemPhoto& operator=(const ItemPhoto&) = delete;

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
    std::string file_;      // the temporary file of the photo shown, blank when none
    std::string picture_;
};

}  // namespace krv
