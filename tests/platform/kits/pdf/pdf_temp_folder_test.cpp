/*
 * Checks that the PDF temporary folder makes distinct files with owner-only permissions inside one
 * owner-only folder, and that the folder goes away with the object.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/kits/pdf/pdf_temp_folder.h"

namespace krv::pdf {
namespace {

// Permission bits of a path; a failed stat leaves the zeroed struct, which gives 0.
int modeOf(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

TEST(PdfTempFolder, MakesPrivateFilesInAPrivateFolderAndRemovesThemAll) {
    std::filesystem::path first, second;
    {
        PdfTempFolder temp;
        std::string error;
        first = temp.createFile(".pdf", error).value_or("");
        second = temp.createFile(".pdf", error).value_or("");
        ASSERT_FALSE(first.empty()) << error;
        ASSERT_FALSE(second.empty()) << error;
        EXPECT_NE(first, second);
        EXPECT_EQ(first.parent_path(), second.parent_path());
        EXPECT_EQ(first.extension(), ".pdf");
        EXPECT_EQ(modeOf(first), 0600);
        EXPECT_EQ(modeOf(first.parent_path()), 0700);
    }
    EXPECT_FALSE(std::filesystem::exists(first.parent_path()));
}

}  // namespace
}  // namespace krv::pdf
