/*
 * Builds the item form's photograph tab: an image with a click region over it, a file-name entry
 * and a browse button. opened loads the item's Images row and shows its picture. fileNamed and
 * chooseFile change photoFile_ and set changed_, readyToSave checks the file before OK, and save
 * then inserts, updates or deletes the Images row to match. show and fit keep the image and its
 * region on the same rectangle.
 */
#include "items/photograph_tab.h"

#include <optional>

#include "frame/failed_read_warning.h"
#include "frame/open_document.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/file_managers.h"
#include "suite/krvdata.h"
#include "suite/krvmisc.h"
#include "suite/picture_files.h"

namespace krv {
namespace {

using namespace form;

// Control names of the tab; window_.control turns each one into the form's control number.
constexpr ControlName imageName{"?IMAGE1"};
constexpr ControlName regionName{"?IMAGEREGION"};
constexpr ControlName fileEntry{"?PHOTOFILE"};
constexpr ControlName fileButton{"?LOOKUPFILE"};
// Width of the photo frame. It is also the image's declared width and the width used for a picture
// whose size cannot be read.
constexpr int widest = 410;

}  // namespace

// The frame is widest wide and the window's height less 80 tall, centred across the window with
// its middle 31 below half the frame height: in a 600 by 400 window, 410 by 320 centred at (300,
// 191). When fitPhoto returns nothing, the place has zero size at that centre.
PhotoPlace fitPhotograph(int width, int height, int windowWidth, int windowHeight) {
    const int tallest = windowHeight - 80;
    const PhotoFrame frame{widest, tallest, windowWidth / 2, tallest / 2 + 31};
    return fitPhoto(width, height, frame).value_or(PhotoPlace{frame.centreX, frame.centreY, 0, 0});
}

PhotographTab::PhotographTab(DeclaredForm& window) : window_(window) {}

PhotographTab::~PhotographTab() = default;

std::vector<Part> PhotographTab::parts() {
    std::vector<Part> parts;
    // Clicking the region opens the picture, and its pointer events drive the hand cursor.
    parts.push_back(image(imageName)
                        .at(30, 31, widest, 200)
                        .clickRegion(regionName)
                        .onAccepted([this] { openPicture(); })
                        .onEvent([this] { return pointerMoved(); }));
    // Accepting the entry, whether typed or posted by chooseFile, runs fileNamed.
    parts.push_back(entry(fileEntry, photoFile_, "Filename", "@s250")
                        .promptAt(8, 240, 40, 10)
                        .at(50, 240, 380, 12)
                        .autoEntry()
                        .onAccepted([this] { fileNamed(); }));
    parts.push_back(button(fileButton, "...", [this] { chooseFile(); }).at(434, 239, 14, 14));
    return parts;
}

void PhotographTab::opened() {
    // Cleared first, so an item without a photo leaves the entry blank.
    photoFile_.clear();
    ReadStatus read;
    // When no row is found or the read failed: a failure is warned of and leaves changed_ false,
    // so save writes nothing.
    if (!fetchItemImage(INM.ItemID.view(), read)) {
        changed_ = !warnOfFailedRead(read);  // a new photo's row is written on OK
        show({});
    } else {
        // The file named when it may be read, else the copy kept in the image store.
        std::string refusal;
        std::string picture = suite::pictureFilePath(IMG.FileName.view(), refusal).value_or("");
        // When the named file gives no path, the copy from extracted_ is shown; if that is empty
        // too, the no-photo picture is shown.
        if (picture.empty()) picture = extracted_.extract();
        photoFile_ = suite::pictureFileName(IMG.FileName.view());
        show(picture.empty() ? std::string(noPhotoPicture) : picture);
    }
    window_.form().display(window_.control(fileEntry));
}

void PhotographTab::show(const std::string& picture) {
    window_.showImage(imageName.useName, picture);
    // showImage may leave the image hidden, so the tip and the fit are applied only to a shown
    // image.
    const bool shown = !window_.form().control(window_.control(imageName)).hide;
    window_.form().control(window_.control(regionName)).tip = shown ? openPictureTip : "";
    if (shown) fit();
}

// The picture at its own size, fitted into the window; a picture whose size cannot be read
// takes the largest place.
void PhotographTab::fit() {
    ui::Window& form = window_.form();
    ui::Control& image = form.control(window_.control(imageName));
    // pictureSize gives width and height read from the file, or nothing when they cannot be read.
    const auto size = pictureSize(image.text);
    const int tallest = form.height - 80;
    const PhotoPlace place = fitPhotograph(size ? size->first : widest, size ? size->second : tallest, form.width,
                                           form.height);
    // Image and region get the same rectangle, so a click anywhere on the picture lands on the
    // region.
    for (int c : {window_.control(imageName), window_.control(regionName)}) {
        ui::Control& shown = form.control(c);
        shown.x = place.x;
        shown.y = place.y;
        shown.width = place.width;
        shown.height = place.height;
    }
    form.display(image.number);
}

// The file dialog's choice goes into the entry, which is then accepted.
void PhotographTab::chooseFile() {
    const auto chosen = ui::askFileName("Select an Item Image", photoFile_.clipped(),
                                        "Image Files|*.bmp;*.gif;*.jpg|All Files|*.*", false);
    // A cancelled dialog changes nothing.
    if (!chosen) return;
    photoFile_ = suite::pictureFileName(*chosen);
    // Posting Accepted sends the choice through fileNamed, just as a typed name would go.
    window_.form().post(ui::EventCode::Accepted, window_.control(fileEntry));
}

void PhotographTab::fileNamed() {
    ui::Window& form = window_.form();
    // While the form accepts all its fields at once, nothing is redrawn here; readyToSave does the
    // checking then.
    if (form.acceptingAll()) return;
    form.display(window_.control(fileEntry));
    changed_ = true;
    // A name refused shows the "no photo" picture; OK says why.
    std::string refusal;
    const auto picture = suite::pictureFilePath(photoFile_.view(), refusal);
    // A found file is shown, a blank name clears the picture, and any other name shows the
    // no-photo picture.
    show(picture ? *picture : photoFile_.blank() ? std::string() : std::string(noPhotoPicture));
}

// A click on the picture opens it in the desktop's viewer.
void PhotographTab::openPicture() {
    const ui::Control& image = window_.form().control(window_.control(imageName));
    // A hidden image has nothing to open.
    if (!image.hide) OpenDocument(static_cast<WinHandle>(window_.form().id()), clip(image.text));
}

// The pointer over a picture shown takes the hand; false when the event was the pointer's.
bool PhotographTab::pointerMoved() {
    const ui::Event& event = window_.form().event();
    const bool in = event.code == ui::EventCode::MouseIn;
    // Events other than pointer in and out carry on as usual (true).
    if (!in && event.code != ui::EventCode::MouseOut) return true;
    const bool shown = !window_.form().control(window_.control(imageName)).hide;
    // The hand shows only when the pointer enters over a shown picture; leaving clears it.
    window_.form().control(event.control).cursor = in && shown ? pictureHandCursor : "";
    return false;
}

// A file named is kept only when it is there and holds a picture this system can show.
bool PhotographTab::readyToSave() {
    // An unchanged or cleared name passes.
    if (!changed_ || photoFile_.blank()) return true;
    std::string refusal;
    const std::optional<std::string> picture = suite::pictureFilePath(photoFile_.view(), refusal);
    // A name passes only when its path is found and its size can be read. A found file that is not
    // a picture and a refused name get different messages.
    if (picture && pictureSize(*picture)) return true;
    if (picture)
        ui::message("The file " + photoFile_.clipped() +
                        " is not a picture this system can show.|"
                        "Choose a BMP, GIF, JPEG or PNG file, or clear the name.",
                    "Not a Picture", ui::MessageIcon::Exclamation);
    else
        ui::message(refusal + "|Choose another file or clear the name.", "Picture Not Found",
                    ui::MessageIcon::Exclamation);
    // Focus goes back to the entry so the user can correct the name.
    window_.form().select(window_.control(fileEntry));
    return false;
}

void PhotographTab::save(SaveReports& reports) {
    if (!changed_) return;
    ReadStatus read;
    const bool found = fetchItemImage(INM.ItemID.view(), read);
    // A failed lookup raises the error, reports it and writes nothing.
    if (read.failed()) {
        read.raiseFailure();
        return reports.addError(" Getting Images");
    }
    const bool named = !photoFile_.blank();
    // There are four cases. No row and a name inserts, a row and a name updates, and a row and no
    // name deletes. No row and no name does nothing.
    if (!found && named) {
        AccessImages.PrimeRecord();
        if (AccessImages.TryPrimeAutoInc() != Level::Benign) return reports.addError(" Autoincrementing Images");
        IMG.Type = "Item";
        IMG.StringID = INM.ItemID;
        IMG.Description = "Item Photograph";
        IMG.ImageType = "Bitmap";
        IMG.FileName = photoFile_;
        std::string refusal;   // OK's check has read the file already
        const std::string picture = suite::pictureFilePath(photoFile_.view(), refusal).value_or("");
        // The date and time come from the file, and fall back to today and now when the file gives
        // 0.
        IMG.FileDate = GETFILEDATE(picture, 0);
        IMG.FileTime = GETFILETIME(picture, 0);
        if (IMG.FileDate.get() == 0) IMG.FileDate = clock().today();
        if (IMG.FileTime.get() == 0) IMG.FileTime = clock().now();
        if (AccessImages.TryInsert() != Level::Benign) return reports.addError(" Inserting Images");
        // Runs only once the insert has succeeded.
        STOREIMAGEFILE();
    } else if (found && named) {
        IMG.Description = "Item Photograph";
        IMG.ImageType = "Bitmap";
        IMG.FileName = photoFile_;
        if (AccessImages.TryUpdate() != Level::Benign) return reports.addError(" Saving Images");
        STOREIMAGEFILE();
    } else if (found) {
        // A failed delete is reported, and nothing follows it.
        if (AccessImages.TryDeleteRecord() != Level::Benign) reports.addError(" Deleting Images");
    }
}

}  // namespace krv
