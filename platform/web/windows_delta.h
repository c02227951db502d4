#pragma once
// What the page was last sent of a session's windows, so that the next state carries only
// what changed since: each window's own fields, and of its controls only those that differ
// (a list's rows are those in view, so a state stays small whatever the rows of a file).
//
//   WindowsDelta delta;
//   bool partial = false;
//   Json windows = delta.next(windowsJson(views), seen, number, partial);
//   // partial: the page merges `windows` into what it has; else it replaces what it has.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/web/page_text.h"

namespace krv::web {

class WindowsDelta {
public:
    // `windows`: every open window as windowsJson gives it. When `seen` is the number last
    // answered, the windows with only their changed controls (partial); otherwise, as on a
    // page's first state or after an answer that never arrived, all of them. Either way the
    // windows are remembered as sent under `number`.
    Json next(const Json& windows, std::optional<std::uint64_t> seen, std::uint64_t number, bool& partial);

private:
    std::optional<std::uint64_t> sent_;
    std::map<int, std::vector<Json>> controls_;   // by window id, in declaration order
};

}  // namespace krv::web
