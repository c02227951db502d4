/*
 * ShellExecuteA takes one of two paths. On the first it checks a document, then offers it to the
 * browser front end or hands it to the opener program and waits a bounded time for its exit
 * status. On the second it starts a program with a single argument and reaps it on a detached
 * thread. spawn wraps posix_spawnp and returns a pid or a negated errno; spawnFailure and
 * openerVerdict turn those outcomes into shellresult codes. The opener's name is state shared
 * under openerMutex.
 */
#include "platform/kits/os/shell_execute.h"

#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/kits/os/last_error.h"
#include "platform/runtime/core/ascii_text.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/ui/desktop.h"

extern char** environ;

namespace krv {
namespace {

constexpr int openerWaitMilliseconds = 5000;

std::mutex openerMutex;
std::string opener = "xdg-open";

// Null or only spaces counts as blank; a tab counts as text.
bool blank(const char* text) { return text == nullptr || std::string_view(text).find_first_not_of(' ') == std::string_view::npos; }

std::string trimmed(std::string_view text) { return std::string(trimBlanks(text)); }

// Any errno not listed here is reported as noAssociation.
std::intptr_t spawnFailure(int error) {
    switch (error) {
        case ENOENT: return shellresult::fileNotFound;
        case ENOTDIR: return shellresult::pathNotFound;
        case EACCES: case EPERM: return shellresult::accessDenied;
        case ENOMEM: case EAGAIN: return shellresult::notEnoughMemory;
        default: return shellresult::noAssociation;
    }
}

// Reaps a child that is left running, so that it never stays a zombie.
void reapLater(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        // The wait is retried when a signal interrupts it; any other failure ends the thread.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
}

// Starts `argv[0]` found on PATH; returns its pid, or -errno.
pid_t spawn(const std::vector<std::string>& args, const std::string& workingFolder) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    // posix_spawnp takes non-const char pointers; the strings stay alive in args for the whole
    // call.
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child changes to the working folder; the parent's current folder is not touched.
    if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t pid = 0;
    // When argv[0] has no slash it is searched on PATH; the child inherits this process's
    // environment.
    int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The errno is negated so that it cannot be mistaken for a pid: ENOENT (2) comes back as -2.
    return error == 0 ? pid : -error;
}

std::intptr_t openerVerdict(pid_t pid) {
    // A pidfd lets the wait time out. When pidfd_open fails, the code falls through to an untimed
    // waitpid.
    int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        pollfd watch{pidfd, POLLIN, 0};
        int ready;
        do {
            // Each interrupted poll restarts the full 5000 ms wait.
            ready = ::poll(&watch, 1, openerWaitMilliseconds);
        } while (ready < 0 && errno == EINTR);
        ::close(pidfd);
        // A timeout means the opener is still running, so it is taken to have found a program and
        // is reaped in the background. If the opener has exited, or poll failed, waitpid below
        // collects the status.
        if (ready == 0) {
            reapLater(pid);
            return shellresult::success;
        }
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return shellresult::noAssociation;
    }
    // An opener killed by a signal is reported as noAssociation.
    if (!WIFEXITED(status)) return shellresult::noAssociation;
    switch (WEXITSTATUS(status)) {
        case 0: return shellresult::success;
        case 2: return shellresult::fileNotFound;
        default: return shellresult::noAssociation;
    }
}

// Checks that the document can be read, the way the shell would before looking for a program.
std::intptr_t documentCheck(const std::string& native) {
    struct stat info {};
    if (::stat(native.c_str(), &info) != 0) {
        // Only a missing folder gives pathNotFound. Every other stat failure, permission errors
        // included, is reported as fileNotFound.
        return windowsErrorFor(errno, native) == winerror::pathNotFound ? shellresult::pathNotFound
                                                                         : shellresult::fileNotFound;
    }
    // access checks read permission for the process's real user and group IDs.
    if (::access(native.c_str(), R_OK) != 0) return shellresult::accessDenied;
    return shellresult::success;
}

}  // namespace

void setDocumentOpener(std::string_view program) {
    std::lock_guard lock(openerMutex);
    // An empty name restores the default opener.
    opener = program.empty() ? "xdg-open" : std::string(program);
}

std::string documentOpener() {
    std::lock_guard lock(openerMutex);
    return opener;
}

// A fixed handle that no window of the runtime takes.
WinHandle GetDesktopWindow() { return 0x10010; }

std::intptr_t ShellExecuteA(WinHandle /*window*/, const char* operation, const char* file, const char* parameters,
                            const char* directory, int /*showCommand*/) {
    // A null or blank operation means "open"; any other verb fails with noAssociation.
    if (!blank(operation) && compareClippedNoCase(trimmed(operation), "open") != 0) return shellresult::noAssociation;
    if (blank(file)) return shellresult::fileNotFound;
    // The working folder is made native once and used on both paths.
    std::string workingFolder = blank(directory) ? std::string() : nativePath(trimmed(directory));

    if (blank(parameters)) {
        std::string native = nativePath(trimmed(file));
        std::intptr_t check = documentCheck(native);
        if (check != shellresult::success) return check;
        // A person in a browser reads the document there, not on the host.
        if (ui::offerToRead(native)) return shellresult::success;
        pid_t pid = spawn({documentOpener(), native}, workingFolder);
        // The document has already been checked, so ENOENT here means the opener itself is not on
        // PATH, which is reported as noAssociation.
        if (pid < 0) return pid == -ENOENT ? shellresult::noAssociation : spawnFailure(-pid);
        return openerVerdict(pid);
    }

    std::string program = trimmed(file);
    // Only names that contain a slash or backslash are made native; bare names are left for the
    // PATH search.
    if (program.find_first_of("\\/") != std::string::npos) program = nativePath(program);
    // parameters is converted as one path and passed as a single argument, without being split at
    // spaces.
    pid_t pid = spawn({program, nativePath(trimmed(parameters))}, workingFolder);
    if (pid < 0) return spawnFailure(-pid);
    // The program is not waited for; success means only that it started.
    reapLater(pid);
    return shellresult::success;
}

}  // namespace krv
