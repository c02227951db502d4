/*
 * Keeps the halt hook in one ProcessHook; halt() runs it and, if it returns, prints any message to
 * stderr and exits with the code.
 */
#include "platform/runtime/core/halt.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/runtime/core/process_hook.h"

namespace krv {

namespace {

ProcessHook<HaltHook> haltHook;

[[noreturn]] void endProcess(int code, std::string_view message) {
    if (!message.empty()) std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    std::exit(code);
}

}  // namespace

HaltHook setHaltHook(HaltHook hook) { return haltHook.set(std::move(hook)); }

void halt(int code, std::string_view message) {
    // A hook that throws, such as throwHalt, leaves by its exception and never reaches endProcess.
    if (const HaltHook hook = haltHook.get()) hook(code, message);
    endProcess(code, message);
}

void throwHalt(int code, std::string_view message) { throw HaltException(code, message); }

}  // namespace krv
