/*
 * Opens a path with the program the shell associates with it; when the shell answers with a
 * failure code found in the table, the message shows that code's text, then a bar, then the path.
 */
#include "frame/open_document.h"

#include <cstdint>
#include <string>

#include "platform/kits/os/shell_execute.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/ui/dialogs.h"

namespace krv {
namespace {

constexpr std::size_t pathBufferSize = 256;
constexpr int showNormal = 1;

struct Failure {
    std::intptr_t result;
    const char* text;
};

// Each failure code the shell can answer, paired with the text shown for it.
constexpr Failure failures[] = {
    {0, "Out of memory or file is corrupt when running program"},
    {2, "File not found"},
    {3, "Path not found"},
    {5, "Sharing violation"},
    {6, "Data segment error"},
    {8, "Not enough memory to run program"},
    {10, "Incorrect Windows version"},
    {11, "Invalid program file.  Non Windows or corrupt .exe file"},
    {12, "Not a Windows program"},
    {13, "MS-DOS 4.0 program"},
    {14, "Unknown program type"},
    {15, "Can not run a real mode program"},
    {16, "This program is already running and can only have one instance running"},
    {19, "This is a compressed program file"},
    {20, "One or more run time libraries are missing or corrupt"},
    {21, "This program requires 32bit extension for Windows"},
    {31, "No program associated with this file"},
};

}  // namespace

void OpenDocument(WinHandle window, std::string_view path) {
    // The path is cut to 256 characters and then clipped; the clipped text is both what opens and
    // what any message shows.
    std::string file = clip(path.substr(0, std::min(path.size(), pathBufferSize)));
    std::intptr_t result = ShellExecuteA(window, nullptr, file.c_str(), nullptr, "", showNormal);
    // As with ShellExecute, a result above 32 means the file opened; 32 and below are error codes.
    if (result > 32) return;
    for (const Failure& failure : failures) {
        if (failure.result == result) {
            ui::message(std::string(failure.text) + "|" + file);
            return;
        }
    }
}

}  // namespace krv
