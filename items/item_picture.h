#pragma once
// What the item's two pictures share, the one beside an item list (item_list_photo.h) and the
// one on the item form's Photograph tab (photograph_tab.h): the item's Images row ("Item", the
// item's id, "Item Photograph"), the copy kept in the image store written to a temporary file
// while it is shown, a picture fitted into its frame with its proportions kept, and the tip
// and cursor that invite a click opening it.
//
//     ReadStatus read;
//     if (fetchItemImage(INM.ItemID.view(), read)) show(extracted_.extract());
//     const std::optional<PhotoPlace> place = fitPhoto(width, height, frame);
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime/data/read_status.h"
#include "platform/runtime/report/report_image.h"

namespace krv {

using report::noPhotoPicture;

inline constexpr const char* openPictureTip = "Open image using default viewer";
inline constexpr const char* pictureHandCursor = "~hand2.cur";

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

// The Images row of the item `itemId` into the thread's Images buffer; false when it has none,
// or when it could not be read (the failure kept in `read`).
bool fetchItemImage(std::string_view itemId, ReadStatus& read);

// The picture of the Images row in the buffer, written from the image store to a temporary
// file that lives until the next extract(), remove() or the object's end.
class ExtractedPicture {
public:
    ExtractedPicture() = default;
    ~ExtractedPicture();
    ExtractedPicture(const ExtractedPicture&) = delete;
    ExtractedPicture& operator=(const ExtractedPicture&) = delete;

    // The file's path; blank when the row keeps no picture.
    const std::string& extract();
    void remove();

private:
    std::string path_;
};

}  // namespace krv
