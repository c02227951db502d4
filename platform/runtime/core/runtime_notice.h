#pragma once
// What the runtime tells a person without anything failing: a file kept in its earlier
// form, a long piece of upkeep under way. One process-wide hook, run on the thread that has
// something to tell; a front end installs one that shows the text. Without a hook the text
// goes to standard error, where the host's log keeps it.
//
//     setRuntimeNoticeHook([](std::string_view text) { showStatus(text); });
#include <functional>
#include <string_view>

namespace krv {

using RuntimeNoticeHook = std::function<void(std::string_view text)>;

// Installs `hook` (an empty one restores standard error) and returns the one it replaces.
RuntimeNoticeHook setRuntimeNoticeHook(RuntimeNoticeHook hook);

// Hands `text` to the hook.
void tellRuntimeNotice(std::string_view text);

}  // namespace krv
