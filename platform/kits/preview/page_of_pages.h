// "Page k of n" in a finished report: the total is known only after the last page,
// so the pages carry a marker text that is filled in afterwards, in place, in each
// page file's own text record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace krv::preview {

// In every text of page k (of n pages) the marker is replaced by "k of n"; the text
// keeps its length (blank-padded, or cut when "k of n" is longer than the room the
// marker and the blanks after it leave), so a marker as long as the longest "k of n"
// expected keeps every value whole. Returns the number of texts changed, or -1
// when a page file cannot be read or written (the thread's error tells which).
long ASSGNPGOFPG(const std::vector<std::string>& pages, std::string_view marker);

}  // namespace krv::preview
