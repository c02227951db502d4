#pragma once
// A company data folder for one test, with the session globals pointing at it and a
// scripted user answering whatever the suite shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/runtime/core/paths.h"
#include "records/globals.h"
#include "suite/call_log.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {

class SuiteTest : public ::testing::Test {
protected:
    SuiteTest() {
        GLO.DATAPATH = modulePath(folder.path());
        GLO.USERID = "ADM";
        GLO.PDFFILENAME.clear();
        GLO.JOBFIELD.clear();
        GLO.RXQUEUE.free();
        GLO.TAGQUE.free();
        suite::clearCallLog();
    }

    std::string inFolder(const std::string& name) const { return (std::filesystem::path(folder.path()) / name).string(); }

    static std::string contents(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void writeFile(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    TempDataFolder folder;
    ScriptedUser user;
};

}  // namespace krv::test
