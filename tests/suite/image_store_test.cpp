/*
 * Checks that STOREIMAGEFILE copies the file named in IMG.FileName into the current Images row,
 * and that EXTRACTIMAGEFILE writes those bytes back to a file whose name it puts in
 * GLO.PDFFILENAME. The fixture opens Images and adds an item row before each test. storeFile
 * writes the given bytes to photo.bmp in the test folder and stores them in that row.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/runtime/core/paths.h"
#include "records/images.h"
#include "suite/image_store.h"
#include "suite/krvmisc.h"
#include "suite_fixture.h"

namespace krv::test {
namespace {

class ImageStoreTest : public SuiteTest {
protected:
    ImageStoreTest() {
        EXPECT_EQ(Images.open(), 0);
        Images.clear();
        IMG.Type = "Item";
        IMG.StringID = "PIPE-1";
        IMG.Description = "Item Photograph";
        IMG.ImageType = "Bitmap";
        EXPECT_EQ(Images.add(), 0);
    }
    ~ImageStoreTest() override {
        if (Images.isOpen()) {
            EXPECT_EQ(Images.close(), 0);
        }
    }

    void storeFile(const std::string& bytes) {
        writeFile(inFolder("photo.bmp"), bytes);
        IMG.FileName = modulePath(inFolder("photo.bmp"));
        STOREIMAGEFILE();
    }
};

TEST_F(ImageStoreTest, APictureKeptWithItsRowComesBackAsATemporaryFile) {
    // The explicit length keeps the embedded NUL byte in the string, so the round trip is checked
    // on bytes that a C string would cut short.
    std::string picture("BM\0\x01\xff picture bytes", 18);
    storeFile(picture);
    std::filesystem::remove(inFolder("photo.bmp"));  // the row keeps its own copy

    GLO.PDFFILENAME = "left by the caller";
    EXTRACTIMAGEFILE();

    ASSERT_FALSE(GLO.PDFFILENAME.blank());
    EXPECT_EQ(contents(nativePath(GLO.PDFFILENAME.clipped())), picture);
    std::filesystem::remove(nativePath(GLO.PDFFILENAME.clipped()));
}

TEST_F(ImageStoreTest, ARowWithoutAPictureGivesNoFile) {
    GLO.PDFFILENAME = "left by the caller";
    EXTRACTIMAGEFILE();
    EXPECT_TRUE(GLO.PDFFILENAME.blank());
}

TEST_F(ImageStoreTest, AStoredPictureIsReplacedByTheNextOne) {
    storeFile("first");
    storeFile("second");
    EXPECT_EQ(suite::storedImage(IMG.RecordID).value_or(""), "second");
}

TEST_F(ImageStoreTest, AnUnreadableFileIsReportedAndThePictureKeptStays) {
    storeFile("kept");
    IMG.FileName = modulePath(inFolder("no such photo.bmp"));
    user.answerMessage("could not be read", 1);

    STOREIMAGEFILE();

    // Exactly one message is shown, the read failure answered above, and the row's earlier picture
    // is left in place.
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.title, "Picture Not Kept");
    EXPECT_EQ(suite::storedImage(IMG.RecordID).value_or(""), "kept");
}

}  // namespace
}  // namespace krv::test
