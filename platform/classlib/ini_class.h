#pragma once
// The INI object: one settings file, read and written by section and key.
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/core/ini_file.h"

namespace krv {

class INIClass {
public:
    virtual ~INIClass() = default;

    // Works on `fileName` (module form; ".\krvin.INI" is beside the program).
    virtual void Init(std::string_view fileName);
    virtual void Kill();
    bool isOpen() const { return file_.has_value(); }

    // The value, or `defaultValue` when the file, section or key is missing.
    virtual std::string Fetch(std::string_view section, std::string_view key, std::string_view defaultValue = {}) const;
    // Sets the value; false when the file cannot be written (the thread's error says why).
    virtual bool Update(std::string_view section, std::string_view key, std::string_view value);

private:
    std::optional<IniFile> file_;
};

}  // namespace krv
