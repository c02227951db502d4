/*
 * Turns a help topic into a path under /page/help/ by dropping the anchor and any folders, then
 * keeping only letters, digits and underscores.
 */
#include "platform/web/help_page.h"

#include <cctype>

namespace krv::web {

namespace {

// Letters, digits and underscores only: a topic never names a path of its own.
std::string plainName(std::string_view text) {
    std::string name;
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') name += c;
    return name;
}

}  // namespace

std::string helpPagePath(std::string_view topic) {
    topic = topic.substr(0, topic.find('#'));
    const std::size_t slash = topic.find_last_of("/\\");
    const std::string_view file = slash == std::string_view::npos ? topic : topic.substr(slash + 1);
    // The last dot splits name from extension: "a/b.c.htm" gives "bc" and /page/help/bc.html; a
    // name with nothing left falls back to the index.
    const std::size_t dot = file.rfind('.');
    if (dot == std::string_view::npos) {
        const std::string keyword = plainName(file);
        return "/page/help/index.html" + (keyword.empty() ? std::string() : "#" + keyword);
    }
    const std::string name = plainName(file.substr(0, dot));
    return name.empty() ? "/page/help/index.html" : "/page/help/" + name + ".html";
}

}  // namespace krv::web
