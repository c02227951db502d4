// A PDF writer over page files in a private temporary folder, with the scripted user
// answering its status window.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/reportout/pdf_report_writer.h"
#include "platform/runtime/report/report.h"
#include "tests/frame/reportout/reportout_test_support.h"
#include "tests/support/scripted_user.h"

namespace krv::test {

class PdfReportWriterTest : public ::testing::Test {
protected:
    // One page file per entry, each with its lines of text.
    PageFileQueue pagesOf(const std::vector<std::vector<std::string>>& texts,
                          metafile::Orientation orientation = metafile::Orientation::Portrait) {
        PageFileQueue queue;
        for (const auto& lines : texts) {
            std::string name = "page" + std::to_string(queue.records() + 1) + ".wmf";
            queue.buffer().FILENAME = writePage(temp.path() / name, lines, 8500, 11000, orientation);
            queue.add();
        }
        return queue;
    }
    void init(const std::string& name) { writer.Init(report, temp.module(name), std::nullopt, 1, 0); }
    std::filesystem::path native(const std::string& name) { return temp.path() / name; }
    std::vector<std::string> written() const {
        std::vector<std::string> names;
        for (const OutputFileRow& row : writer.GENFILENAMELIST->rows()) names.push_back(row.FILENAME.clipped());
        return names;
    }

    ConfiguredTempFolder temp;
    ScriptedUser user;
    report::Report report;
    PdfReportWriter writer;
};

}  // namespace krv::test
