/*
 * Builds JSON text by appending to out_. The needComma_ flag decides whether the next item needs a
 * separating comma. Every value, key or opening bracket calls separate first. Opening a container
 * or writing a key clears the flag, so the first member or the key's value follows with no comma.
 * Closing a container sets the flag, so the next sibling gets one. For example, beginObject,
 * key("a"), number(1), key("b"), boolean(true), endObject gives {"a":1,"b":true}. Callers must
 * pair each begin with its end and put a key before each value inside an object; nothing here
 * checks that.
 */
#include "platform/suite/web/json_writer.h"

#include <cstdio>

#include "platform/runtime/core/windows1252.h"

namespace krv::web {

void JsonWriter::separate() {
    if (needComma_) out_ += ',';
    needComma_ = true;
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    out_ += '{';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    out_ += '[';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    quoted(name);
    out_ += ':';
    needComma_ = false;
    return *this;
}

void JsonWriter::quoted(std::string_view utf8) {
    out_ += '"';
    for (char c : utf8) {
        auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out_ += "\\\""; break;
            case '\\': out_ += "\\\\"; break;
            case '\n': out_ += "\\n"; break;
            case '\r': out_ += "\\r"; break;
            case '\t': out_ += "\\t"; break;
            default:
                if (byte < 0x20 || c == '<' || c == '>' || c == '&') {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                    out_ += escaped;
                } else {
                    out_ += c;
                }
        }
    }
    out_ += '"';
}

JsonWriter& JsonWriter::text(std::string_view cp1252) {
    // Converts the text from Windows-1252 to UTF-8 and then writes it exactly as utf8 does.
    return utf8(windows1252::toUtf8(cp1252));
}

JsonWriter& JsonWriter::utf8(std::string_view value) {
    separate();
    quoted(value);
    return *this;
}

JsonWriter& JsonWriter::number(std::int64_t value) {
    separate();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    separate();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    out_ += "null";
    return *this;
}

}  // namespace krv::web
