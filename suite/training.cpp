/*
 * Builds the path of a topic's video in the Training folder under the current folder and opens it
 * with the shell's document opener, telling the user in a message box when the file is missing or
 * cannot be opened.
 */
#include "suite/training.h"

#include <filesystem>

#include "platform/kits/os/process_info.h"
#include "platform/kits/os/shell_execute.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/ui/dialogs.h"
#include "suite/call_log.h"
#include "suite/krvmisc.h"

namespace krv::suite {

std::string trainingVideo(std::string_view topic) {
    std::string folder = currentFolder();
    // The backslash is added only when missing, so "C:\App" and "C:\App\" both give
    // "C:\App\Training\" before the clipped topic.
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    return folder + "Training\\" + clip(topic) + ".mp4";
}

}  // namespace krv::suite

std::string PLAYTRAINING(std::string_view topic) {
    krv::suite::logCall("KRVMISC:PLAYTRAINING", krv::clip(topic));
    std::string video = krv::suite::trainingVideo(topic);
    // Existence is checked first so a missing file gets its own message; a ShellExecute result of
    // 32 or less means the open failed.
    if (!std::filesystem::exists(krv::nativePath(video))) {
        krv::ui::message("No training video is installed for this window.", "Training Video",
                         krv::ui::MessageIcon::Information);
    } else if (krv::ShellExecuteA(0, "open", video.c_str(), nullptr, nullptr, 1) <= 32) {
        krv::ui::message("The training video for this window could not be played.", "Training Video",
                         krv::ui::MessageIcon::Exclamation);
    }
    return {};
}
