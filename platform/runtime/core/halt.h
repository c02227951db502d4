#pragma once
// A program halt. Every halt goes through one process-wide hook: the data runtime installs
// one that rolls back open transactions and closes files; tests install `throwHalt` and
// catch the `HaltException`. Without a hook the process ends with the halt's code.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace krv {

using HaltHook = std::function<void(int code, std::string_view message)>;

class HaltException : public std::runtime_error {
public:
    HaltException(int code, std::string_view message)
        : std::runtime_error(std::string(message)), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// Installs `hook` (an empty one restores the default) and returns the one it replaces, so
// that a hook can hand on to its predecessor.
HaltHook setHaltHook(HaltHook hook);

// Runs the hook; when the hook returns, the process ends with `code`.
[[noreturn]] void halt(int code, std::string_view message = {});

// A hook for tests: throws HaltException.
[[noreturn]] void throwHalt(int code, std::string_view message);

}  // namespace krv
