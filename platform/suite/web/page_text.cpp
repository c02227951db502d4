/*
 * Converts page text between Windows-1252 and UTF-8, and turns JSON into text. toCp1252 hands the
 * UTF-8 bytes to nextCp1252. Each call moves pos past one character and yields one Windows-1252
 * byte for it, which is why the loop has no increment of its own.
 */
#include "platform/suite/web/page_text.h"

#include "platform/runtime/data/text_encoding.h"

namespace krv::web {

std::string utf8(std::string_view cp1252) {
    std::string out;
    appendUtf8(cp1252.data(), cp1252.size(), out);
    return out;
}

std::string toCp1252(std::string_view utf8) {
    std::string out;
    auto bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    for (std::size_t pos = 0; pos < utf8.size();) out += static_cast<char>(nextCp1252(bytes, utf8.size(), pos));
    return out;
}

std::string jsonText(const Json& json) { return json.dump(); }

}  // namespace krv::web
