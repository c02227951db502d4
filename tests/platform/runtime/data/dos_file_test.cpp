/*
 * Checks byte-level file access through module paths: backslash separators and names matched
 * without regard to case, rewrites in place, a short read that reports its count, and missing
 * files.
 */
#include "platform/runtime/data/dos_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/core/thread_error.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {
namespace {

TEST(DosFile, RewritesBytesInPlaceThroughModulePaths) {
    TempDataFolder folder;
    const std::string file = folder.path() + "\\Page 1.wmf";  // the module's separator
    ASSERT_EQ(writeBytes(file, 0, "HEADER--BODY", 12, true), 0);
    // Writing 2 bytes at offset 6 replaces the two dashes and leaves the size at 12.
    ASSERT_EQ(writeBytes(file, 6, "ok", 2), 0);
    EXPECT_EQ(fileBytes(file), 12);

    char buffer[12];
    ASSERT_EQ(readBytes(folder.path() + "/page 1.WMF", 0, buffer, 12), 0);  // names match without regard to case
    EXPECT_EQ(std::string(buffer, 12), "HEADERokBODY");

    std::size_t read = 0;
    // Asking for 10 bytes from offset 8 of a 12-byte file gets only 4, returns recordNotAvailable
    // and reports the count read.
    EXPECT_EQ(readBytes(file, 8, buffer, 10, &read), errors::recordNotAvailable);
    EXPECT_EQ(read, 4u);
    EXPECT_EQ(std::string(buffer, 4), "BODY");

    EXPECT_EQ(readBytes(folder.path() + "\\missing.wmf", 0, buffer, 1), errors::fileNotFound);
    EXPECT_EQ(writeBytes(folder.path() + "\\missing.wmf", 0, "x", 1), errors::fileNotFound);
    EXPECT_EQ(fileBytes(folder.path() + "\\missing.wmf"), -1);
}

}  // namespace
}  // namespace krv::test
