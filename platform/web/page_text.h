#pragma once
// Text between the system and the page: the system keeps Windows-1252 bytes, the page and its
// JSON (nlohmann::json, which holds UTF-8) speak UTF-8. Only the JSON's forward declarations
// come with this header: a file that builds or reads JSON includes <nlohmann/json.hpp>.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace krv::web {

using Json = nlohmann::json;

// The system's Windows-1252 bytes as UTF-8 for the page.
std::string utf8(std::string_view cp1252);
// `json` as the text the page reads.
std::string jsonText(const Json& json);
// {"error": message}, the answer to a refused request, built without the JSON header; the
// message names no folder of the host's (person_text.h).
std::string errorJson(const std::string& message);

}  // namespace krv::web
