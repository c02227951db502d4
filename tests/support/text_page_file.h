#pragma once
// Page files written with the metafile writer, for tests that read, print or convert pages.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/report/metafile/metafile_types.h"
#include "platform/runtime/report/metafile/metafile_writer.h"

namespace krv::test {

// A page of the given size (thousandths of an inch) with the lines of Windows-1252 text in
// Arial, one per 0.3 inch from the top left corner.
inline void writeTextPage(const std::filesystem::path& path, const std::vector<std::string>& lines, int width,
                          int height, metafile::Orientation orientation) {
    metafile::MetafileWriter writer;
    writer.beginPage(width, height, orientation);
    writer.useFont({.face = "Arial", .height = 167});
    writer.setBackgroundMode(metafile::BackgroundMode::Transparent);
    int y = 500;
    for (const std::string& line : lines) {
        writer.textOut(500, y, line);
        y += 300;
    }
    std::string error;
    EXPECT_TRUE(writer.finishToFile(path, error)) << error;
}

}  // namespace krv::test
