/*
 * Loads the module's shared library with dlopen and keeps its seven life-cycle entry points in
 * Entries. It then runs the command-line, load and thread-start hooks on the loading thread.
 * Procedures are looked up by name with dlsym and run on threads of their own, each bracketed by
 * the thread hooks, a session and the desktop user, and an escaping exception is carried back to
 * the caller. The destructor undoes the load in reverse: kill, the thread-end and unload hooks,
 * the session's connections closed, then dlclose.
 */
#include "suite/host/module_host.h"

#include <dlfcn.h>

#include "platform/runtime/data/data_session.h"
#include "platform/runtime/ui/desktop.h"

namespace krv::host {
namespace {

template <class F>
bool find(void* handle, const char* name, F& entry, std::string& error) {
    // Casts the looked-up symbol to the entry's own pointer type; on a miss `error` names the
    // entry point, so the && chain in load stops at the first missing one and reports it.
    entry = reinterpret_cast<F>(dlsym(handle, name));
    if (!entry) error = std::string("the library has no entry point ") + name;
    return entry != nullptr;
}

}  // namespace

std::unique_ptr<ModuleHost> ModuleHost::load(const std::string& library, const std::string& commandLine,
                                             std::string& error) {
    // RTLD_NOW resolves every symbol at load time, so an unresolved reference fails here rather
    // than inside a procedure; RTLD_LOCAL keeps the library's symbols out of the global lookup.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = dlerror();
        return nullptr;
    }
    Entries entries{};
    bool complete = find(handle, "KRVIN_SetCommandLine", entries.setCommandLine, error) &&
                    find(handle, "KRVIN_LibraryLoad", entries.libraryLoad, error) &&
                    find(handle, "KRVIN_LibraryUnload", entries.libraryUnload, error) &&
                    find(handle, "KRVIN_ThreadStart", entries.threadStart, error) &&
                    find(handle, "KRVIN_ThreadEnd", entries.threadEnd, error) &&
                    find(handle, "KRVIN_INIT", entries.init, error) && find(handle, "KRVIN_KILL", entries.kill, error);
    // A missing entry point closes the library before any of its hooks has run, so there is
    // nothing to undo.
    if (!complete) {
        dlclose(handle);
        return nullptr;
    }
    // The command line goes in before the load hook, and the loading thread gets its thread-start
    // hook, whose pair is the thread-end hook in the destructor.
    entries.setCommandLine(commandLine.c_str());
    entries.libraryLoad();
    entries.threadStart();
    return std::unique_ptr<ModuleHost>(new ModuleHost(handle, entries));
}

ModuleHost::~ModuleHost() {
    kill();
    entries_.threadEnd();
    entries_.libraryUnload();
    closeSessionConnections();
    dlclose(handle_);
}

void ModuleHost::init(ErrorClass* errors, INIClass* ini) { entries_.init(errors, ini); }

void ModuleHost::kill() {
    // killed_ makes KRVIN_KILL run at most once, whether the host program calls it or leaves it to
    // the destructor.
    if (killed_) return;
    killed_ = true;
    entries_.kill();
}

ModuleHost::Procedure ModuleHost::procedure(const std::string& name) const {
    return reinterpret_cast<Procedure>(dlsym(handle_, name.c_str()));
}

std::thread ModuleHost::start(Procedure procedure, const suite::SessionSettings& session, ui::UserSeam* user,
                              std::exception_ptr* failure) {
    // The lambda copies `session` and the procedure pointer, so the caller's settings may go away
    // once the thread starts; it keeps `this`, so the host must outlive the thread.
    return std::thread([this, procedure, session, user, failure] {
        entries_.threadStart();
        suite::startSession(session);
        ui::Desktop::current().setUser(user);
        try {
            procedure();
        } catch (...) {
            if (failure) *failure = std::current_exception();
        }
        ui::Desktop::current().setUser(nullptr);
        entries_.threadEnd();
        closeSessionConnections();
    });
}

bool ModuleHost::run(const std::string& name, const suite::SessionSettings& session, ui::UserSeam* user,
                     std::string& error) {
    Procedure found = procedure(name);
    if (!found) {
        error = "the library has no procedure " + name;
        return false;
    }
    std::exception_ptr failure;
    // Joining before `failure` is read means the thread has finished writing it, if it wrote it at
    // all.
    start(found, session, user, &failure).join();
    if (failure) std::rethrow_exception(failure);
    return true;
}

}  // namespace krv::host
