#pragma once
// The host side of the module: loads its shared library, runs its load hook and its
// KRVIN_INIT, runs its exported procedures on threads of their own, one session each,
// then KRVIN_KILL, the unload hook, and unloads it.
//
//     std::string error;
//     auto module = ModuleHost::load("libkrvin.so", "", error);
//     module->init();
//     module->run("BrowseINLoc", {dataFolder, "ADM", "DEMO"}, &user, error);
//     module->kill();
//     module.reset();   // unload hook, then the library is unloaded
//
// The host program exports its own symbols, so the library shares the host's copy of the
// suite's libraries (globals, record buffers, data sessions) as it would share the data
// library's.
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "suite/session.h"
#include "suite/sibling_objects.h"

namespace krv::ui {
class UserSeam;
}

namespace krv::host {

class ModuleHost {
public:
    using Procedure = void (*)();

    // Loads the library at `library` (a native path), hands it the command line and runs its
    // load hook and, for this thread, its thread-start hook. Null with `error` set when the
    // library cannot be loaded or lacks one of its entry points.
    static std::unique_ptr<ModuleHost> load(const std::string& library, const std::string& commandLine,
                                            std::string& error);
    // KRVIN_KILL when it was not called yet, this thread's thread-end hook, the unload hook,
    // then the library is unloaded.
    ~ModuleHost();
    ModuleHost(const ModuleHost&) = delete;
    ModuleHost& operator=(const ModuleHost&) = delete;

    void init(ErrorClass* errors = nullptr, INIClass* ini = nullptr);
    void kill();

    // The exported procedure `name`; null when the library has none.
    Procedure procedure(const std::string& name) const;

    // Starts `procedure` on a new thread: the thread-start hook, the session, `user` as the
    // person working its windows (may be null for a procedure without windows), the
    // procedure, then the thread-end hook and the session's connections closed. An
    // exception that escapes the procedure ends it there and is kept in `failure` (when
    // given); the thread's hooks still run.
    std::thread start(Procedure procedure, const suite::SessionSettings& session, ui::UserSeam* user,
                      std::exception_ptr* failure = nullptr);

    // Runs the exported procedure `name` that way and waits for it to return; an exception
    // that escaped it is thrown again here. False with `error` set when the library has no
    // such procedure.
    bool run(const std::string& name, const suite::SessionSettings& session, ui::UserSeam* user,
             std::string& error);

private:
    struct Entries {
        void (*setCommandLine)(const char*);
        void (*libraryLoad)();
        void (*libraryUnload)();
        void (*threadStart)();
        void (*threadEnd)();
        void (*init)(ErrorClass*, INIClass*);
        void (*kill)();
    };

    ModuleHost(void* handle, Entries entries) : handle_(handle), entries_(entries) {}

    void* handle_;
    Entries entries_;
    bool killed_ = false;
};

}  // namespace krv::host
