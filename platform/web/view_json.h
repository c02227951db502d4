#pragma once
// The open windows, the waiting dialog and the downloads as the page reads them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/ui/live_user.h"
#include "platform/runtime/ui/window_view.h"
#include "platform/web/download_registry.h"
#include "platform/web/page_text.h"

namespace krv::web {

// An array of windows, bottom first, each with its controls in declaration order; a window
// or control whose font is set has it as "font" (name, size in points, CSS color, weight,
// italic, underline, strikeout: only the parts set). A list has its "rows" in view, the first
// of them numbered "first" among the "count" rows it holds. An image control has, for the file
// it shows, the "image" address its picture is fetched from (see /api/image), never the name.
Json windowsJson(const std::vector<ui::WindowView>& windows);
// The same, each window with the session thread it is open on ("thread").
Json windowsJson(const std::vector<ui::ThreadWindowView>& windows);
// The dialog as an object with its "kind": "message", "popup", "file" or "calendar".
Json dialogJson(const ui::DialogRequest& dialog);
// An array of the session's downloads, each with its opaque "id", "name" and "size".
Json downloadsJson(const std::vector<Download>& downloads);
// A colour of the runtime (0x00BBGGRR, or a system colour) as CSS; empty for the default.
std::string cssColour(long colour);
// A day count as "yyyy-mm-dd" (empty for no date), and back (0 when not a date).
std::string isoDate(long date);
long dateFromIso(std::string_view iso);

}  // namespace krv::web
