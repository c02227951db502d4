#include "frame/files_in_use.h"

#include <gtest/gtest.h>

#include "records/file_managers.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {
namespace {

TEST(FilesInUse, ClosesWhatItOpenedAndLeavesTheCallersFilesOpen) {
    TempDataFolder folder;
    AccessINVendor.Open();   // the caller's own use
    {
        FilesInUse files{&AccessINVendor, &AccessAPVendor};
        ASSERT_EQ(files.open(), 0);
        EXPECT_TRUE(INVendor.isOpen() && APVendor.isOpen());
        // A helper's own use in between does not close the files under the procedure.
        AccessAPVendor.Open();
        AccessAPVendor.Close();
        EXPECT_TRUE(APVendor.isOpen());
    }
    EXPECT_FALSE(APVendor.isOpen());
    EXPECT_TRUE(INVendor.isOpen());
    AccessINVendor.Close();
    EXPECT_FALSE(INVendor.isOpen());
}

}  // namespace
}  // namespace krv::test
