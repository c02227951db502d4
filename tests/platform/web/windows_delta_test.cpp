#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/web/windows_delta.h"

namespace krv::web {
namespace {

Json window(int id, std::vector<std::string> texts) {
    Json controls = Json::array();
    for (std::size_t i = 0; i < texts.size(); ++i) controls.push_back({{"n", i + 1}, {"text", texts[i]}});
    return {{"id", id}, {"caption", "W" + std::to_string(id)}, {"controls", std::move(controls)}};
}

std::vector<std::vector<int>> controlNumbers(const Json& windows) {
    std::vector<std::vector<int>> out;
    for (const Json& w : windows) {
        auto& numbers = out.emplace_back();
        for (const Json& c : w.at("controls")) numbers.push_back(c.at("n").get<int>());
    }
    return out;
}

// The page is sent every control once; after that, with the state it has, only what changed,
// and everything again when it asks after a state it never got.
TEST(WindowsDelta, SendsOnlyTheControlsChangedSinceTheStateThePageHas) {
    WindowsDelta delta;
    bool partial = true;
    Json first = Json::array({window(7, {"a", "b", "c"})});
    EXPECT_EQ(controlNumbers(delta.next(first, std::nullopt, 5, partial)), (std::vector<std::vector<int>>{{1, 2, 3}}));
    EXPECT_FALSE(partial);

    Json changed = Json::array({window(7, {"a", "B", "c"}), window(9, {"x"})});
    Json sent = delta.next(changed, 5, 6, partial);
    EXPECT_TRUE(partial);
    EXPECT_EQ(controlNumbers(sent), (std::vector<std::vector<int>>{{2}, {1}}));   // a new window comes whole
    EXPECT_EQ(sent[0].at("caption"), "W7");                                        // its own fields always

    EXPECT_EQ(controlNumbers(delta.next(changed, 6, 6, partial)), (std::vector<std::vector<int>>{{}, {}}));
    EXPECT_TRUE(partial);

    EXPECT_EQ(controlNumbers(delta.next(changed, 5, 7, partial)), (std::vector<std::vector<int>>{{1, 2, 3}, {1}}));
    EXPECT_FALSE(partial);
}

}  // namespace
}  // namespace krv::web
