#pragma once
// A scripted user who notes, each time the form with the control `marker` waits, what some
// of its controls show: "name=text" for a shown control, "name hidden" for a hidden one and,
// when asked, "name disabled" for a disabled one; repeats left out.
//
//   FormWatcher watcher(user.clock(), "?TODESC1");
//   watcher.watched = {"?INTD:JobID", "?TODESC1"};
//   ... script and run the form through `watcher` ...
//   EXPECT_THAT(watcher.states, Contains("?INTD:JobID=J100; ?TODESC1=Harbour bridge; "));
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/scripted_user.h"

namespace krv::test {

class FormWatcher : public ScriptedUser {
public:
    FormWatcher(FakeClock& clock, std::string marker, bool showsDisabled = false)
        : ScriptedUser(clock), marker_(std::move(marker)), showsDisabled_(showsDisabled) {}

    std::vector<std::string> watched;
    std::vector<std::string> states;

    void awaitInput(ui::Window& window) override {
        if (window.number(marker_)) {
            std::string state;
            for (const std::string& name : watched) {
                const ui::Control& c = window.control(window.number(name));
                const std::size_t start = std::min(c.text.find_first_not_of(' '), c.text.size());
                const bool disabled = showsDisabled_ && c.disable;
                state += name + (c.hide ? " hidden" : disabled ? " disabled" : "=" + clip(c.text.substr(start))) + "; ";
            }
            if (states.empty() || states.back() != state) states.push_back(state);
        }
        ScriptedUser::awaitInput(window);
    }

private:
    std::string marker_;
    bool showsDisabled_;
};

// A watcher at whose first wait another station acts, once (`atFirstWait`), while the form
// holds what it read.
class StationWatcher : public FormWatcher {
public:
    using FormWatcher::FormWatcher;

    std::function<void()> atFirstWait;

    void awaitInput(ui::Window& window) override {
        if (atFirstWait) std::exchange(atFirstWait, nullptr)();
        FormWatcher::awaitInput(window);
    }
};

}  // namespace krv::test
