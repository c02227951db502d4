// The item form's Photograph tab: a photo chosen and kept with the item on OK, a kept photo
// whose file is gone shown from its kept copy, another file or none chosen for it, a file
// that cannot be found or is not a picture refused, and the photo fitted into the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "items/photograph_tab.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/ui/keys.h"
#include "suite/image_store.h"
#include "suite/krvmisc.h"
#include "tests/items/item_form_fixture.h"
#include "tests/support/test_picture.h"

namespace krv {
namespace {

using test::controlOf;

// One snapshot of the photo control as the form drew it; the defaulted equality lets a whole
// expected snapshot be compared in one step.
struct Shown {
    bool hidden = true;
    std::string picture;
    int x = 0, y = 0, width = 0, height = 0;
    std::string tip;
    friend bool operator==(const Shown&, const Shown&) = default;
};

class ItemPhotographTab : public test::ItemForm {
protected:
    void SetUp() override {
        test::ItemForm::SetUp();
        // After each drawing of the item form, records whether the photo is hidden, which picture
        // it shows, where it sits and what tip its region gives.
        user.probe([this](ui::Window& window) {
            // Other windows, such as message boxes and file dialogs, are skipped so that `shown`
            // holds only item-form snapshots.
            if (window.procedureName != "UpdateINMaster") return;
            const ui::Control& image = controlOf(window, "?IMAGE1");
            last = {image.hide,  image.text, image.x, image.y, image.width, image.height,
                    controlOf(window, "?IMAGEREGION").tip};
            shown.push_back(last);
        });
    }

    // A picture file of `width` by `height` pixels in the test's folder.
    std::string picture(const char* name, int width, int height) {
        std::string path = folder.path() + "/" + name;
        // A failed write is reported but not fatal, so the test goes on with a path that may hold
        // no picture.
        EXPECT_TRUE(test::writeTestPng(path, width, height));
        return path;
    }

    // BOLT's Images row, when it has one.
    static std::optional<ImagesRecord> boltImage() {
        AccessImages.Open();
        IMG.Type = "Item";
        IMG.StringID = "BOLT";
        std::optional<ImagesRecord> row;
        // The key fields set just above select the row; `row` stays empty when no row matches,
        // which the tests read as "no photo kept".
        if (AccessImages.TryFetch(ImagesRecord::KeyTypeStringID).found()) row = IMG;
        AccessImages.Close();
        return row;
    }

    // Keeps `file` as BOLT's photograph, dated `date`.
    static void keepBoltPhoto(const std::string& file, long date) {
        // Writes the Images row first, then fetches it again so that `STOREIMAGEFILE` works on the
        // row as stored.
        test::insertRow(AccessImages, [&] {
            IMG.Type = "Item";
            IMG.StringID = "BOLT";
            IMG.Description = "Item Photograph";
            IMG.ImageType = "Bitmap";
            IMG.FileName = file;
            IMG.FileDate = date;
        });
        AccessImages.Open();
        ASSERT_TRUE(AccessImages.TryFetch(ImagesRecord::KeyTypeStringID).found());
        // Copies the file's bytes into the image store against this row, so the photo outlives its
        // file.
        STOREIMAGEFILE();
        AccessImages.Close();
    }

    // Reads the whole file as raw bytes, for comparing with what the image store holds.
    static std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Every snapshot taken, in order; tests mostly read `back()`, the state just before the form
    // closed.
    std::vector<Shown> shown;
    Shown last;
};

TEST_F(ItemPhotographTab, APhotoChosenIsShownFittedAndKeptWithTheItemOnOK) {
    const std::string tall = picture("tall.png", 100, 400);
    user.in("UpdateINMaster").click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    // The first run only clicks OK with no file named, so no Images row may be created.
    EXPECT_FALSE(boltImage()) << "no photo, no file named: no row";
    EXPECT_TRUE(shown.back().hidden);

    user.in("UpdateINMaster").chooseTab("?TAB:7").click("?LOOKUPFILE").answerFile(tall).click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    user.expectDone();
    // 200 high at most in a window 280 high: half its height and width, centred.
    EXPECT_EQ(shown.back(), (Shown{false, tall, 235 - 25, 131 - 100, 50, 200, "Open image using default viewer"}));
    // The 100×400 picture fits inside 50×200, centred on 235 across and 131 down.
    const std::optional<ImagesRecord> row = boltImage();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->FileName.clipped(), tall);
    EXPECT_EQ(row->ImageType.clipped(), "Bitmap");
    EXPECT_EQ(row->Description.clipped(), "Item Photograph");
    EXPECT_NE(row->FileDate.get(), 0);
    // The store must hold the chosen file's exact bytes, not only its name.
    EXPECT_EQ(suite::storedImage(row->RecordID.get()), bytesOf(tall));
}

TEST_F(ItemPhotographTab, TheFileButtonOffersImageFilesThenAllFiles) {
    struct MaskRecordingUser : test::ScriptedUser {
        std::string mask;
        // Keeps the mask the form asked for, then hands the request to the scripted answer so the
        // script goes on.
        std::optional<std::string> fileDialog(const ui::FileRequest& request) override {
            mask = request.mask;
            return ScriptedUser::fileDialog(request);
        }
    } picker;
    // Cancelling the dialog and then the form leaves the item unchanged; only the mask matters
    // here.
    picker.in("UpdateINMaster").chooseTab("?TAB:7").click("?LOOKUPFILE").cancelFile().click("?CANCEL");
    EXPECT_EQ(run(Request::Change), Response::Cancelled);
    picker.expectDone();
    EXPECT_EQ(picker.mask, "Image Files|*.bmp;*.gif;*.jpg|All Files|*.*");
}

TEST_F(ItemPhotographTab, AKeptPhotoWhoseFileIsGoneShowsItsCopyAndAnotherFileKeepsTheRowsDate) {
    const std::string gone = picture("gone.png", 40, 20);
    keepBoltPhoto(gone, 80000);
    // With the file removed, the form can show the photo only from the copy kept in the store.
    std::filesystem::remove(gone);
    const std::string other = picture("other.png", 20, 20);
    std::string copy;
    user.in("UpdateINMaster").chooseTab("?TAB:7").type("?PHOTOFILE", other).click("?OK");
    user.probe([&](ui::Window& window) {
        // Only the first drawing of the form is checked, before the typed name replaces the kept
        // one.
        if (copy.empty() && window.procedureName == "UpdateINMaster") {
            copy = controlOf(window, "?IMAGE1").text;
            EXPECT_EQ(clip(controlOf(window, "?PHOTOFILE").text), gone);
        }
    });
    EXPECT_EQ(run(Request::Change), Response::Completed);
    user.expectDone();
    EXPECT_FALSE(copy.empty());
    // The picture shown is a separate copy, not the deleted path.
    EXPECT_NE(copy, gone);
    EXPECT_FALSE(std::filesystem::exists(nativePath(copy))) << "the copy goes with the form";
    const std::optional<ImagesRecord> row = boltImage();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->FileName.clipped(), other);
    // The new file replaces the name and the stored bytes, but the row's date stays 80000.
    EXPECT_EQ(row->FileDate.get(), 80000);
    EXPECT_EQ(suite::storedImage(row->RecordID.get()), bytesOf(other));
}

TEST_F(ItemPhotographTab, ClearingTheFileNameDeletesTheItemsPhotoOnOK) {
    keepBoltPhoto(picture("bolt.png", 40, 20), 80000);
    // Tab leaves the emptied field before OK, so the empty name is in place when OK is handled.
    user.in("UpdateINMaster").chooseTab("?TAB:7").type("?PHOTOFILE", "").press(ui::key::tab).click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    user.expectDone();
    EXPECT_TRUE(shown.back().hidden);
    EXPECT_FALSE(boltImage());
}

TEST_F(ItemPhotographTab, AFileThatCannotBeFoundShowsNoPhotoAndIsRefusedOnOK) {
    const std::string missing = folder.path() + "/missing.png";
    user.in("UpdateINMaster").chooseTab("?TAB:7").type("?PHOTOFILE", missing).click("?OK")
        .answerMessage("cannot be found", 1).click("?CANCEL");
    EXPECT_EQ(run(Request::Change), Response::Cancelled);
    user.expectDone();
    // A name that points at no file shows the no-photo picture instead of hiding the control.
    EXPECT_EQ(shown.back().picture, "~nophoto.gif");
    EXPECT_FALSE(boltImage());
}

TEST_F(ItemPhotographTab, AFileThatIsNotAPictureIsRefusedOnOK) {
    const std::string notes = folder.path() + "/notes.png";
    // The name ends in .png but the content is text, so the refusal comes from the content, not
    // the extension.
    std::ofstream(notes) << "shopping list, not a picture";
    user.in("UpdateINMaster")
        .chooseTab("?TAB:7")
        .type("?PHOTOFILE", notes)
        .click("?OK")
        .answerMessage("is not a picture", 1)
        .click("?CANCEL");
    EXPECT_EQ(run(Request::Change), Response::Cancelled);
    user.expectDone();
    EXPECT_FALSE(boltImage());
}

TEST(FitPhotograph, ATallOrWidePictureIsScaledIntoTheWindowKeepingItsProportions) {
    const struct {
        int width, height, windowWidth, windowHeight;
        PhotoPlace place;
    } cases[] = {
        {400, 600, 470, 380, {235 - 100, 181 - 150, 200, 300}},   // taller than 300: fitted to it
        {820, 100, 470, 380, {235 - 205, 181 - 25, 410, 50}},     // wider than 410: fitted to it
        {1000, 900, 470, 280, {235 - 111, 131 - 100, 222, 200}},  // taller, and still wider after
        {60, 30, 470, 280, {235 - 30, 131 - 15, 60, 30}},         // small: its own size
    };
    // On a failure, the input size is printed so the failing case can be found.
    for (const auto& c : cases)
        EXPECT_EQ(fitPhotograph(c.width, c.height, c.windowWidth, c.windowHeight), c.place) << c.width << "x" << c.height;
}

}  // namespace
}  // namespace krv
