#include "tests/frame/reportout/reportout_test_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "platform/kits/os/temp_files.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/report/metafile/metafile_writer.h"

namespace krv::test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "krv-reportout-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
    setTempFolder(path_.string());
}

TempFolder::~TempFolder() {
    setTempFolder("");
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::module(const std::string& name) const { return modulePath((path_ / name).string()); }

std::vector<std::string> TempFolder::files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

std::string writePage(const std::filesystem::path& path, const std::vector<std::string>& lines, int width,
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
    return modulePath(path.string());
}

CommandResult runCommand(const std::string& commandLine) {
    CommandResult result;
    FILE* pipe = ::popen((commandLine + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
    int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

namespace {
std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }
}  // namespace

std::vector<std::string> pageSizes(const std::filesystem::path& pdf) {
    std::vector<std::string> sizes;
    std::istringstream lines(runCommand("pdfinfo -f 1 -l 9999 " + quoted(pdf)).output);
    std::regex size(R"(^Page +\d+ size: +([\d.]+) x ([\d.]+) pts)");
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, match, size)) sizes.push_back(match[1].str() + "x" + match[2].str());
    }
    return sizes;
}

std::string pdfText(const std::filesystem::path& pdf) { return runCommand("pdftotext " + quoted(pdf) + " -").output; }

bool qpdfCheckPasses(const std::filesystem::path& pdf) {
    CommandResult check = runCommand("qpdf --check " + quoted(pdf));
    EXPECT_EQ(check.status, 0) << check.output;
    return check.status == 0;
}

}  // namespace krv::test
