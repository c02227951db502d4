/*
 * Runs a local SMTP receiver as a child Python process for the mailer tests, and reads back the
 * files it saves. freePort picks a loopback port. The constructor spawns python3 with the script
 * path from KRV_SMTP_SINK_SCRIPT, the message folder and that port, with the child's stdin and
 * stdout wired to two pipes. It then waits up to 20 seconds for a first line starting with
 * "ready". The destructor terminates and reaps the child and closes both pipe ends. The temporary
 * folder goes only afterwards, because it is the first member and so is destroyed last.
 */
#include "smtp_sink.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace krv::preview::testing {
namespace {

// A port nobody listens on now; 0 when none could be had (the sink is then never ready).
int freePort() {
    // Binds a loopback socket to port 0 so the kernel assigns a free port, reads the number back
    // with getsockname, then closes the socket so the child can bind that number itself.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (fd >= 0) ::close(fd);
    return bound ? ntohs(address.sin_port) : 0;
}

}  // namespace

// Reads the file whole, in binary; a file that cannot be opened yields an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

SmtpSink::SmtpSink() {
    folder_ = temp_.string();
    port_ = freePort();
    if (port_ == 0) return;

    int toChild[2], fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    // The child must not hold the write end of its own stdin pipe, or closing output_ in the
    // parent would never give it end of input.
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    std::string script = KRV_SMTP_SINK_SCRIPT, port = std::to_string(port_);
    char* argv[] = {const_cast<char*>("/usr/bin/python3"), script.data(), folder_.data(), port.data(), nullptr};
    // On a failed spawn pid_ is -1, but the pipe ends are still stored below so the destructor
    // closes them.
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    output_ = toChild[1];  // closing it tells the sink to stop
    input_ = fromChild[0];
    if (pid_ < 0) return;
    // At most 20 seconds for the server to listen.
    pollfd ready{fromChild[0], POLLIN, 0};
    // Reads at most 15 bytes so the zeroed buffer stays terminated; only a reply beginning with
    // "ready" sets ready_.
    char line[16] = {};
    if (::poll(&ready, 1, 20000) == 1 && ::read(fromChild[0], line, sizeof line - 1) > 0)
        ready_ = std::string(line).rfind("ready", 0) == 0;
    input_ = fromChild[0];  // stays open while the sink runs, so its writes never fail
}

// SIGTERM, then waitpid, so the child is reaped before its pipes close and its folder goes.
SmtpSink::~SmtpSink() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) ::close(output_);
    if (input_ >= 0) ::close(input_);
}

}  // namespace krv::preview::testing
