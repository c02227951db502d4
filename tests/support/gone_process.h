#pragma once
// The id of a process that ran and is gone: what a killed process leaves behind carries it.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace krv::test {

inline pid_t goneProcessId() {
    const pid_t child = ::fork();
    if (child == 0) std::_Exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

}  // namespace krv::test
