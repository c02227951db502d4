#include "platform/web/person_text.h"

#include <cctype>

namespace krv::web {

namespace {

bool separator(char c) { return c == '/' || c == '\\'; }
bool blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
// What may stand just before a path: the start, a blank, an opening quote or bracket, "=".
bool beforePath(std::string_view text, std::size_t at) {
    return at == 0 || blank(text[at - 1]) || std::string_view("\"'([=").find(text[at - 1]) != std::string_view::npos;
}
// What ends a word of a path.
bool endOfWord(char c) { return blank(c) || std::string_view("\"')],;").find(c) != std::string_view::npos; }

std::size_t wordEnd(std::string_view text, std::size_t at) {
    while (at < text.size() && !endOfWord(text[at])) ++at;
    return at;
}

// Whether a path starts at `at`: a separator, or a drive letter and a colon before one (the
// module's own form of the host's paths, "C:\data\DEMO\...").
bool pathStart(std::string_view text, std::size_t at) {
    if (!beforePath(text, at)) return false;
    if (separator(text[at])) return true;
    return at + 2 < text.size() && std::isalpha(static_cast<unsigned char>(text[at])) != 0 && text[at + 1] == ':' &&
           separator(text[at + 2]);
}

}  // namespace

std::string withoutServerPaths(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = pathStart(text, at) ? wordEnd(text, at) : at;
        if (end - at < 2) {  // not a path, or a separator standing alone ("F2 / F7")
            out += text[at++];
            continue;
        }
        // Folder names with blanks: the next words belong to the path while they hold a separator.
        for (std::size_t next = end; next + 1 < text.size() && text[next] == ' ';) {
            const std::size_t nextEnd = wordEnd(text, next + 1);
            const std::string_view word = text.substr(next + 1, nextEnd - next - 1);
            if (word.find_first_of("/\\") == std::string_view::npos) break;
            end = next = nextEnd;
        }
        const std::string_view path = text.substr(at, end - at);
        out += path.substr(path.find_last_of("/\\") + 1);
        at = end;
    }
    return out;
}

}  // namespace krv::web
