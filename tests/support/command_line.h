#pragma once
// Running the command-line tools that tests check files with (poppler's, qpdf).
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace krv::test {

struct CommandResult {
    int status = -1;
    std::string output;  // standard output and error together
};

// Runs a command line built by the test from its own paths.
inline CommandResult runCommand(const std::string& commandLine) {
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

// A path as one argument of a command line.
inline std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace krv::test
