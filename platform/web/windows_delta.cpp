/*
 * Compares each state's windows with what was last sent. A page that confirmed the previous number
 * gets only the changed controls, and any other page gets every window whole. Either way, the full
 * controls are kept for the next call.
 */
#include "platform/web/windows_delta.h"

#include <nlohmann/json.hpp>

namespace krv::web {

Json WindowsDelta::next(const Json& windows, std::optional<std::uint64_t> seen, std::uint64_t number, bool& partial) {
    partial = sent_.has_value() && seen == sent_;
    std::map<int, std::vector<Json>> controls;
    Json out = Json::array();
    for (const Json& window : windows) {
        const int id = window.at("id").get<int>();
        std::vector<Json>& now = controls[id];
        for (const Json& control : window.at("controls")) now.push_back(control);
        if (!partial) {
            out.push_back(window);
            continue;
        }
        Json& sent = out.emplace_back(window);
        Json& changed = sent["controls"] = Json::array();
        auto before = controls_.find(id);
        for (std::size_t i = 0; i < now.size(); ++i) {
            // Controls are compared position by position: with [a,b] sent before and [a,c,d] now,
            // c and d go.
            if (before == controls_.end() || i >= before->second.size() || before->second[i] != now[i])
                changed.push_back(now[i]);
        }
    }
    controls_ = std::move(controls);
    sent_ = number;
    return out;
}

}  // namespace krv::web
