#pragma once
// The page sizes of a PDF, as pdfinfo reports them.
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/command_line.h"

namespace krv::test {

// "612x792" per page, first page first.
inline std::vector<std::string> pageSizes(const std::filesystem::path& pdf) {
    std::vector<std::string> sizes;
    std::istringstream lines(runCommand("pdfinfo -f 1 -l 9999 " + quoted(pdf)).output);
    std::regex size(R"(^Page +\d+ size: +([\d.]+) x ([\d.]+) pts)");
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, match, size)) sizes.push_back(match[1].str() + "x" + match[2].str());
    }
    return sizes;
}

}  // namespace krv::test
