#pragma once
// A small writer of JSON text for the page. Strings given to `text` hold the system's
// Windows-1252 bytes and go out as UTF-8; `utf8` takes text that is UTF-8 already.
#include <cstdint>
#include <string>
#include <string_view>

namespace krv::web {

class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);   // the next value's name inside an object
    JsonWriter& text(std::string_view cp1252);
    JsonWriter& utf8(std::string_view value);
    JsonWriter& number(std::int64_t value);
    JsonWriter& boolean(bool value);
    JsonWriter& null();

    const std::string& str() const { return out_; }

private:
    void separate();
    void quoted(std::string_view utf8);

    std::string out_;
    bool needComma_ = false;
};

}  // namespace krv::web
