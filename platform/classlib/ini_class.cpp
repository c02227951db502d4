/*
 * Wraps an IniFile that Init opens and Kill drops; while none is open, Fetch returns the default
 * and Update returns false.
 */
#include "platform/classlib/ini_class.h"

namespace krv {

void INIClass::Init(std::string_view fileName) { file_.emplace(fileName); }

void INIClass::Kill() { file_.reset(); }

std::string INIClass::Fetch(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    return file_ ? file_->read(section, key, defaultValue) : std::string(defaultValue);
}

bool INIClass::Update(std::string_view section, std::string_view key, std::string_view value) {
    return file_ && file_->write(section, key, value);
}

}  // namespace krv
