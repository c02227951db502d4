// The text lines of a page file, for the test doubles that keep what they were given.
#pragma once

#include <string>
#include <vector>

namespace krv::preview {

// The page's lines top to bottom; one line naming the fault when the file cannot be read.
std::vector<std::string> pageLinesOf(const std::string& pageName);

}  // namespace krv::preview
