/*
 * Implements the report output tests' helpers: a temporary folder set as the configured one while
 * it lives, text page files returned in module form, and PDF checks run as pdftotext and qpdf
 * --check commands.
 */
#include "tests/frame/reportout/reportout_test_support.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/runtime/core/paths.h"
#include "tests/support/text_page_file.h"

namespace krv::test {

ConfiguredTempFolder::ConfiguredTempFolder() { setTempFolder(folder_.string()); }

// The configured temporary folder is set to an empty path on destruction, not to whatever it held
// before.
ConfiguredTempFolder::~ConfiguredTempFolder() { setTempFolder(""); }

std::string ConfiguredTempFolder::module(const std::string& name) const {
    return modulePath((folder_ / name).string());
}

std::vector<std::string> ConfiguredTempFolder::files() const {
    std::vector<std::string> names;
    // Only file names are kept, sorted so callers see a stable order.
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

std::string writePage(const std::filesystem::path& path, const std::vector<std::string>& lines, int width,
                      int height, metafile::Orientation orientation) {
    writeTextPage(path, lines, width, height, orientation);
    return modulePath(path.string());
}

std::string pdfText(const std::filesystem::path& pdf) { return runCommand("pdftotext " + quoted(pdf) + " -").output; }

bool qpdfCheckPasses(const std::filesystem::path& pdf, const std::string& password) {
    // An empty password adds no option; otherwise the option comes before the quoted path.
    std::string passwordOption = password.empty() ? "" : "--password=" + password + " ";
    CommandResult check = runCommand("qpdf --check " + passwordOption + quoted(pdf));
    // A failing check also fails the calling test with qpdf's output, as well as returning false.
    EXPECT_EQ(check.status, 0) << check.output;
    return check.status == 0;
}

}  // namespace krv::test
