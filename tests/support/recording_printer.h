#pragma once
// A printer for tests: while it lives, pages sent to print are read back as text instead.
//
//     RecordingPrinter printer;
//     LIMITPRINTNOTES();
//     EXPECT_NE(printer.text.find("Notes for BOLT"), std::string::npos);
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kits/preview/printer.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/report/metafile/page_text.h"

namespace krv::test {

class RecordingPrinter : public preview::PrintService {
public:
    RecordingPrinter() { preview::setPrintService(this); }
    ~RecordingPrinter() override { preview::setPrintService(nullptr); }
    RecordingPrinter(const RecordingPrinter&) = delete;
    RecordingPrinter& operator=(const RecordingPrinter&) = delete;

    bool print(const SpooledRows& pages, int, const std::string& jobName) override {
        job = jobName;
        for (const std::string& page : pages) {
            metafile::Metafile file;
            std::string error;
            EXPECT_TRUE(metafile::readMetafile(nativePath(page), file, error)) << error;
            for (const std::string& line : metafile::pageTextLines(file)) text += line + "\n";
        }
        return true;
    }

    std::string job;    // the last job's name
    std::string text;   // every page's lines, one after another
};

}  // namespace krv::test
