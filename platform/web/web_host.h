#pragma once
// The host's web server: the page, sign-in, and each signed-in user's session.
//
//   GET  /                      the page (its files under /page/)
//   GET  /api/signin            the sign-in form's token (see forged_requests.h)
//   POST /api/signin            user, company, password (and from a browser the form's token):
//                               ends the user's earlier session, sets the session cookie,
//                               answers the form token
//   GET  /api/session           the signed-in user and the form token (after a reload)
//   GET  /api/state?seen=N      waits for a change after N (without N: none), then answers the state
//   POST /api/run               name: starts a procedure of the menu
//   POST /api/input             window and the input's fields (see action_params.h)
//   POST /api/front             window: the person moved to its tab; it gains the focus
//   POST /api/answer            choice | file | date | cancel: answers the waiting dialog (a file
//                               dialog that saves: the name to download the file under)
//   POST /api/upload            multipart "file": answers the waiting file dialog that opens
//                               with the file put into the session's own folder
//   POST /api/preview           button: one of the previewer's buttons
//   GET  /api/preview/page?n=   the previewed page n (1-based) as PNG
//   GET  /api/image?window=&control=   the picture an image control of an open window shows
//   GET  /api/downloads         the files produced for this session (see download_registry.h)
//   GET  /api/download?id=      one of them (&read=1: to read or print in the browser, not to save)
//   POST /api/leave             the page is being closed
//   POST /api/signout           ends the session
//
// The cookie is HttpOnly and SameSite=Strict; every POST but sign-in must carry the form
// token (header X-CSRF-Token or field csrf), and a POST from a page of another site is
// refused. Sign-ins are slowed down per client address and per user from that address
// before any password is checked, so that a guesser elsewhere never locks the user out; only
// a few passwords are checked at once (a burst is answered 429), and an unknown user costs
// one hash like a known one. Bodies, headers and URLs are limited before a body is read and
// the clients' time and connections are bounded (request_limits.h); no body is read for a
// POST without a session but the sign-in's. Connections are served by a few threads that
// never wait (http_listener.h), the requests' work by a pool of workers, and a long poll
// waits parked, holding neither (parked_waits.h). Every answer carries the headers of a web
// application (a content security policy without inline script, no framing, no sniffing,
// no referrer); API answers are never cached.
#include <memory>
#include <string>
#include <vector>

#include "platform/web/host_settings.h"
#include "platform/web/http_message.h"
#include "platform/web/memory_budget.h"
#include "platform/web/menu_entry.h"
#include "platform/web/password_check_gate.h"
#include "platform/web/request_limits.h"
#include "platform/web/session_ender.h"
#include "platform/web/session_table.h"
#include "platform/web/sign_in_throttle.h"
#include "platform/web/user_store.h"
#include "platform/web/web_session.h"

namespace krv::web {

class WebHost {
public:
    WebHost(HostSettings settings, std::vector<MenuEntry> menu, SessionHooks hooks = {});
    ~WebHost();   // stops
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Binds the address and port and serves on threads of its own; false with `error` set
    // when the port cannot be bound, also when another program (another host) listens there.
    bool start(std::string* error = nullptr);
    int port() const;
    // Ends every session, side by side (their windows cancelled), and stops serving.
    void stop();
    bool stopping() const;   // stop() has begun
    // Ends the sessions whose user has been away too long; the host calls it every few seconds.
    void endIdleSessions();

    SessionTable& sessions() { return sessions_; }
    SessionEnder& endingSessions() { return ender_; }  // taken from the table, still closing
    const PasswordCheckGate& passwordChecks() const { return passwordChecks_; }
    MemoryBudget& memory() { return memory_; }
    std::size_t openConnections() const;   // the clients' connections being served
    static constexpr std::int64_t closedPageGraceMs = 15000;   // a reload comes back within it
    static constexpr int signInsPerUserAtOnce = 1;   // of one user from one address
    static constexpr int signInsPerAddressAtOnce = 4;
    // The sessions' windows share the memory budget less what the host held as it started and
    // what a new user's sign-in and first window need: each session may hold its part of that,
    // that of one in this many sessions at least.
    static constexpr std::size_t memorySharesAtLeast = 4;

private:
    struct Server;
    std::optional<Refusal> refusal(HttpRequest& head);
    void serve(HttpRequest request, Answer answer);
    void signIn(HttpRequest request, Answer answer);
    void poll(HttpRequest request, Answer answer);
    void pageFile(const std::string& name, HttpResponse& res) const;
    void shareMemory();  // gives each session its share of the budget, as sessions come and go
    void fitWindowsToAddressSpace();  // sets windowSpace_ and the database maps' bound

    HostSettings settings_;
    std::vector<MenuEntry> menu_;
    SessionHooks hooks_;
    UserStore users_;
    SignInThrottle throttle_;
    MemoryBudget memory_;
    std::size_t ownMemory_ = 0;  // of the budget, held by the host as it started, before any session
    std::size_t windowSpace_ = 0;  // what a window takes beside its allocations (SessionLimits)
    PasswordCheckGate passwordChecks_{2, 6, memory_};
    SessionTable sessions_;
    SessionEnder ender_;  // after the menu: the sessions it ends run its procedures
    std::unique_ptr<Server> server_;
};

}  // namespace krv::web
