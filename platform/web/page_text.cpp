/*
 * Carries text between the system's Windows-1252 bytes and the page's UTF-8, and builds JSON
 * answers, an error's with host folder paths cut out.
 */
#include "platform/web/page_text.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/core/windows1252.h"
#include "platform/web/person_text.h"

namespace krv::web {

std::string utf8(std::string_view cp1252) { return windows1252::toUtf8(cp1252); }

std::string jsonText(const Json& json) { return json.dump(); }

std::string errorJson(const std::string& message) { return jsonText({{"error", withoutServerPaths(message)}}); }

}  // namespace krv::web
