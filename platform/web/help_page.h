#pragma once
// The page of the host's help that shows a window's help topic. A topic is a help file's page
// ("html/IN_Locations.htm#in_locations_insert_or_change_a_location") or a keyword
// ("BrowseINBin"); the host keeps one short page per help file page under the page folder's
// help/ ("/page/help/IN_Locations.html"), and an index for the rest.
//
//     helpPagePath("html/IN_Adjustments.htm#x")   // "/page/help/IN_Adjustments.html"
//     helpPagePath("BrowseINBin")                 // "/page/help/index.html#BrowseINBin"
#include <string>
#include <string_view>

namespace krv::web {

std::string helpPagePath(std::string_view topic);

}  // namespace krv::web
