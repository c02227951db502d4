#include "platform/web/web_host.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/kits/preview/print_preview.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/reserved_file_name.h"
#include "platform/runtime/core/runtime_notice.h"
#include "platform/runtime/core/utf8.h"
#include "platform/runtime/core/windows1252.h"
#include "platform/runtime/data/data_session.h"
#include "platform/web/action_params.h"
#include "platform/web/forged_requests.h"
#include "platform/web/http_listener.h"
#include "platform/web/memory_account.h"
#include "platform/web/page_text.h"
#include "platform/web/parked_waits.h"
#include "platform/web/password_hash.h"
#include "platform/web/picture_file.h"
#include "platform/web/view_json.h"

namespace krv::web {

namespace asio = boost::asio;

namespace {

constexpr const char* cookieName = "krv_session";
constexpr int longestPollMs = 25000;
constexpr int ioThreads = 2;        // read and write every connection, park the long polls
constexpr int workerThreads = 16;   // run the requests' work; none waits for a client

const char* jsonType = "application/json";

// No script or style but the page's own files, no framing, no plugins.
constexpr const char* contentSecurityPolicy =
    "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' data: blob:; connect-src 'self'; "
    "object-src 'none'; base-uri 'none'; form-action 'self'; frame-ancestors 'none'";

void fail(HttpResponse& res, int status, const std::string& message) {
    res.status = status;
    res.setContent(errorJson(message), jsonType);
}

// The signed-in user and the form token every change must carry.
std::string sessionJson(const WebSession& session) {
    return jsonText({{"csrf", session.csrf()}, {"user", utf8(session.user().userId)},
                     {"company", utf8(session.user().companyId)}});
}

std::string unheldInName(std::u32string_view unheld) {
    return "A file name of this system cannot hold " + windows1252::namesOf(unheld) + ".";
}

void ok(HttpResponse& res) { res.setContent("{\"ok\":true}", jsonType); }

int numberParam(const HttpRequest& req, const char* name, int fallback) {
    std::string text = req.param(name);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// The person moved to a tab's windows (its tab clicked, the keys on the tabs): `window`, the
// top one, comes to the front and gains the focus.
void bringToFront(WebSession& s, const HttpRequest& req, HttpResponse& res) {
    s.touch();
    const int window = numberParam(req, "window", 0);
    if (window <= 0) return fail(res, 400, "The request names no window.");
    s.live().bringToFront(window);
    ok(res);
}

// A bare file name inside the data folder: no folders, no way up.
bool plainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// One of the page's own files, or one of its help pages ("help/IN_Locations.html").
bool pageFileName(const std::string& name) {
    const std::string helpFolder = "help/";
    return plainFileName(name.rfind(helpFolder, 0) == 0 ? name.substr(helpFolder.size()) : name);
}

// A file name the page sent (UTF-8) as a plain name of the session's folder, in
// Windows-1252; false with `error` for anything else.
bool fileNameParam(const std::string& sent, std::string& name, std::string& error) {
    windows1252::FromUtf8 chosen = windows1252::fromUtf8(sent);
    if (!chosen.unheld.empty()) error = unheldInName(chosen.unheld);
    else if (!plainFileName(chosen.bytes)) error = "Choose a file name of your own folder, without a folder before it.";
    else if (reservedFileName(chosen.bytes))
        error = reservedFileNameRefusal(chosen.bytes);
    else name = std::move(chosen.bytes);
    return error.empty();
}

// Content-Disposition `kind` ("attachment", or "inline" for a file to read in the browser)
// with a file name (Windows-1252): the ASCII fallback without quotes or controls, and the
// whole name in UTF-8, percent-encoded.
std::string contentDisposition(const std::string& kind, const std::string& name) {
    std::string plain, encoded, utf8;
    for (unsigned char c : name) plain += c >= 0x20 && c < 0x7F && c != '"' && c != '\\' ? static_cast<char>(c) : '_';
    windows1252::appendUtf8(name, utf8);
    for (unsigned char c : utf8) {
        if (std::isalnum(c) || std::strchr("-._~", c)) {
            encoded += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            encoded += hex;
        }
    }
    return kind + "; filename=\"" + plain + "\"; filename*=UTF-8''" + encoded;
}

std::string contentType(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".pdf") return "application/pdf";
    if (ext == ".png") return "image/png";
    if (ext == ".tsv") return "text/tab-separated-values; charset=windows-1252";   // the system's text files
    if (ext == ".txt" || ext == ".csv") return "text/plain; charset=windows-1252";
    return "application/octet-stream";
}

bool readFile(const std::filesystem::path& file, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return static_cast<bool>(in) || in.eof();
}


// The types of the page's own files.
std::string pageFileType(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    if (ext == ".html") return "text/html; charset=utf-8";
    if (ext == ".js") return "text/javascript; charset=utf-8";
    if (ext == ".css") return "text/css; charset=utf-8";
    if (ext == ".svg") return "image/svg+xml";
    return contentType(file);
}

void busy(HttpResponse& res) {
    res.setHeader("Retry-After", "2");
    fail(res, 429, "Too many sign-ins at once; try again in a moment.");
}

// Addresses and fields reach the windows and the JSON answers as text: anything that is not
// UTF-8 is refused before it is routed.
bool isText(const HttpRequest& req) {
    return utf8::valid(req.path) && std::all_of(req.params.begin(), req.params.end(), [](const auto& param) {
               return utf8::valid(param.first) && utf8::valid(param.second);
           });
}

}  // namespace

using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;

struct WebHost::Server : HttpService {
    explicit Server(WebHost& host) : host(host), listener(io, *this, host.settings_.limits) {}

    std::optional<Refusal> refuseBeforeBody(HttpRequest& head) override { return host.refusal(head); }
    void serve(HttpRequest request, Answer answer) override { host.serve(std::move(request), std::move(answer)); }
    void finish(const std::string& path, HttpResponse& res) override {
        res.setHeader("X-Content-Type-Options", "nosniff");
        res.setHeader("Content-Security-Policy", contentSecurityPolicy);
        res.setHeader("Referrer-Policy", "no-referrer");
        res.setHeader("X-Frame-Options", "DENY");
        res.setHeader("Cache-Control", path.rfind("/api/", 0) == 0 ? "no-store" : "no-cache");
    }
    // Runs `work` on a worker after `ms` of the clock, without holding a thread meanwhile.
    void after(std::int64_t ms, std::function<void()> work) {
        if (ms <= 0) return asio::post(workers, std::move(work));
        if (krv::clock().simulated()) {   // a test's clock: its sleeps pass at once
            return asio::post(workers, [ms, work = std::move(work)] {
                krv::clock().sleepFor(ms);
                work();
            });
        }
        auto timer = std::make_shared<asio::steady_timer>(io, std::chrono::milliseconds(ms));
        timer->async_wait([this, timer, work = std::move(work)](boost::system::error_code error) {
            if (!error) asio::post(workers, work);
        });
    }

    WebHost& host;
    asio::io_context io;
    asio::thread_pool workers{workerThreads};
    HttpListener listener;
    ParkedWaits parked{io};
    std::map<std::string, Handler> gets, posts;
    std::vector<std::thread> ioRunners;
    std::thread sweeper;
    std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
};

WebHost::WebHost(HostSettings settings, std::vector<MenuEntry> menu, SessionHooks hooks)
    : settings_(std::move(settings)),
      menu_(std::move(menu)),
      hooks_(std::move(hooks)),
      users_(settings_.usersFile),
      memory_(hostMemoryBudget(settings_.memoryMB << 20)),
      server_(std::make_unique<Server>(*this)) {
    if (settings_.pageFolder.empty()) settings_.pageFolder = builtPageFolder();
    chargeHelperThreadsToTheirStarters(threadStackBytes());
    preview::setPreviewViewer([](const preview::PreviewPictures& pngFiles, const preview::PreviewArguments& arguments,
                                 preview::PreviewFlags& flags) -> long {
        WebSession* session = WebSession::current();
        return session ? session->showPreview(pngFiles, arguments, flags) : 0;
    });
    // What the runtime tells goes to the host's log, and to the person whose work it concerns.
    setRuntimeNoticeHook([](std::string_view text) {
        std::cerr << text << '\n';
        if (WebSession* session = WebSession::current()) session->tell(text);
    });
    auto get = [this](const std::string& path, Handler handler) { server_->gets[path] = std::move(handler); };
    auto post = [this](const std::string& path, Handler handler) { server_->posts[path] = std::move(handler); };

    get("/", [this](const HttpRequest&, HttpResponse& res) {
        std::string page;
        if (!readFile(std::filesystem::path(settings_.pageFolder) / "index.html", page)) {
            return fail(res, 500, "The page's files are missing from " + settings_.pageFolder + ".");
        }
        res.setContent(page, "text/html; charset=utf-8");
    });

    // The form's token for a sign-in from the browser (see forged_requests.h).
    get("/api/signin", [](const HttpRequest&, HttpResponse& res) {
        std::string token = randomToken();
        res.setHeader("Set-Cookie", std::string(signInCookieName) + "=" + token +
                                        "; Path=/api/signin; HttpOnly; SameSite=Strict");
        res.setContent(jsonText({{"token", token}}), jsonType);
    });

    // Every other /api/ call needs the session; POSTs need its form token as well.
    auto withSession = [this](bool changesState, auto handler) {
        return [this, changesState, handler](const HttpRequest& req, HttpResponse& res) {
            // A request still taken on an open connection while the host stops finds the host
            // going, not the session ended: the page says the connection is lost.
            if (stopping()) return fail(res, 503, "The host is stopping.");
            auto session = sessions_.find(req.cookie(cookieName));
            if (!session) return fail(res, 401, "Please sign in.");
            if (changesState) {
                std::string token = req.header("X-CSRF-Token");
                if (token.empty()) token = req.param("csrf");
                if (!sameSecret(token, session->csrf())) return fail(res, 403, "The request lacks the form token.");
            }
            handler(*session, req, res);
        };
    };

    get("/api/session", withSession(false, [](WebSession& s, const HttpRequest&, HttpResponse& res) {
        s.touch();
        res.setContent(sessionJson(s), jsonType);
    }));

    // The whole state; with seen=N a long poll, parked (see poll()) until it has an answer.
    get("/api/state", withSession(false, [](WebSession& s, const HttpRequest&, HttpResponse& res) {
        res.setContent(s.stateJson(), jsonType);
    }));

    post("/api/run", withSession(true, [](WebSession& s, const HttpRequest& req, HttpResponse& res) {
        s.touch();
        std::string refusal;
        if (!s.run(req.param("name"), &refusal))
            return fail(res, 409, refusal.empty() ? "That procedure cannot be started now." : refusal);
        ok(res);
    }));

    post("/api/input", withSession(true, [](WebSession& s, const HttpRequest& req, HttpResponse& res) {
        s.touch();
        std::string error;
        auto action = actionFromParams(req.params, &error);
        int window = numberParam(req, "window", 0);
        if (!action || window <= 0) return fail(res, 400, error.empty() ? "The input names no window." : error);
        if (!s.busy()) return fail(res, 409, "No window is open.");
        if (!s.live().send(window, *action))
            return fail(res, 429, "Too much input waits for this session's windows; wait until it has been handled.");
        ok(res);
    }));

    post("/api/front", withSession(true, bringToFront));

    post("/api/answer", withSession(true, [](WebSession& s, const HttpRequest& req, HttpResponse& res) {
        s.touch();
        auto dialog = s.live().dialog();
        if (!dialog) return fail(res, 409, "No dialog is waiting.");
        bool cancel = req.hasParam("cancel");
        if (std::holds_alternative<ui::FileRequest>(*dialog)) {
            if (cancel) return s.live().answerFile(std::nullopt), ok(res);
            std::string name, error;
            if (!fileNameParam(req.param("file"), name, error)) return fail(res, 400, error);
            if (!std::get<ui::FileRequest>(*dialog).save) return fail(res, 400, "Upload the file to open it.");
            if (!s.answerSave(name, error)) return fail(res, 409, error);
        } else if (std::holds_alternative<ui::CalendarRequest>(*dialog)) {
            long date = cancel ? 0 : dateFromIso(req.param("date"));
            if (!cancel && date == 0) return fail(res, 400, "That is not a date.");
            s.live().answerDate(date);
        } else {
            s.live().answer(cancel ? 0 : numberParam(req, "choice", 0));
        }
        ok(res);
    }));

    post("/api/upload", withSession(true, [](WebSession& s, const HttpRequest& req, HttpResponse& res) {
        s.touch();
        auto upload = multipartFile(req, "file");
        if (!upload) return fail(res, 400, "The upload holds no file.");
        std::string name, error;
        if (!fileNameParam(upload->filename, name, error)) return fail(res, 400, error);
        if (!s.answerUpload(name, upload->content, error)) return fail(res, 409, error);
        ok(res);
    }));

    post("/api/preview", withSession(true, [](WebSession& s, const HttpRequest& req, HttpResponse& res) {
        s.touch();
        if (!s.answerPreview(req.param("button"))) {
            const std::optional<PreviewState> shown = s.preview();
            return fail(res, 409,
                        shown && shown->working ? "The preview is still at the work of the button pressed before."
                                                : "No report is being previewed.");
        }
        ok(res);
    }));

    get("/api/preview/page", withSession(false, [](WebSession& s, const HttpRequest& req, HttpResponse& res) {
        auto preview = s.preview();
        int n = numberParam(req, "n", 0);
        if (!preview || n < 1 || n > static_cast<int>(preview->pages.size())) return fail(res, 404, "No such page.");
        // A page of the report that cannot be read (its file gone meanwhile) is told as such,
        // for the page to say so in its place.
        const std::string& picture = preview->pages[n - 1];
        std::string png;
        if (!preview::previewPicture(picture, &png))
            return fail(
                res, 500,
                "Page " + std::to_string(n) + " of the report cannot be shown: its page file could not be read.");
        res.setContent(png, "image/png");
    }));

    get("/api/image", withSession(false, [](WebSession& s, const HttpRequest& req, HttpResponse& res) {
        std::string file = s.imageFile(numberParam(req, "window", 0), numberParam(req, "control", 0));
        std::string bytes;
        auto type = file.empty() ? std::nullopt : readPicture(nativePath(file), bytes);
        if (!type) return fail(res, 404, "No picture.");   // the page shows its "no photo" picture
        res.setContent(bytes, type->c_str());
    }));

    get("/api/downloads", withSession(false, [](WebSession& s, const HttpRequest&, HttpResponse& res) {
        res.setContent(jsonText({{"files", downloadsJson(s.downloads().list())}}), jsonType);
    }));

    get("/api/download", withSession(false, [](WebSession& s, const HttpRequest& req, HttpResponse& res) {
            std::string error;
            auto file = s.downloads().find(req.param("id"), &error);
            if (!file) return fail(res, 404, error);
            res.setHeader("Content-Disposition",
                          contentDisposition(req.hasParam("read") ? "inline" : "attachment", file->name));
            res.setFile(file->path, contentType(std::filesystem::path(file->name)));
        }));

    post("/api/leave", withSession(true, [](WebSession& s, const HttpRequest&, HttpResponse& res) {
        s.leave();
        ok(res);
    }));

    post("/api/signout", withSession(true, [this](WebSession& s, const HttpRequest&, HttpResponse& res) {
             if (auto session = sessions_.take(s.id())) ender_.end(std::move(session));
             shareMemory();
             res.setHeader("Set-Cookie", std::string(cookieName) + "=; Path=/; HttpOnly; SameSite=Strict; Max-Age=0");
             ok(res);
         }));
}

// Refused before the body is read: beyond the limits, from another site, a body from a
// client without a session (only the sign-in takes one), or an upload no file dialog of the
// session waits for or beyond the session's uploads in flight.
std::optional<Refusal> WebHost::refusal(HttpRequest& head) {
    if (auto beyond = refusalBeforeBody(head, settings_.limits)) return beyond;
    if (fromAnotherSite(head)) return Refusal{403, "The request comes from a page of another site."};
    auto session = sessions_.find(head.cookie(cookieName));
    // Its connection keeps its place before those of strangers, within its user's share.
    if (session) head.signedInAs = session->user().userId + "@" + session->user().companyId;
    if (head.method == "POST" && head.path != "/api/signin") {
        if (stopping()) return Refusal{503, "The host is stopping."};
        if (!session) return Refusal{401, "Please sign in."};
        if (head.path == "/api/upload") {
            std::string error;
            if (!session->awaitsUpload(error)) return Refusal{409, error};
            head.held = session->takeUploadPlace();
            if (!head.held)
                return Refusal{429, "Another file of this session is being uploaded; try again when it is in."};
        }
    }
    return std::nullopt;
}

void WebHost::serve(HttpRequest req, Answer answer) {
    if (!isText(req)) {
        HttpResponse res;
        fail(res, 400, "The request's address or fields are not UTF-8 text.");
        return answer(std::move(res));
    }
    if (req.method == "POST" && req.path == "/api/signin") return signIn(std::move(req), std::move(answer));
    if (req.method == "GET" && req.path == "/api/state" && req.hasParam("seen")) return poll(std::move(req), std::move(answer));
    asio::post(server_->workers, [this, req = std::move(req), answer = std::move(answer)]() mutable {
        HttpResponse res;
        auto& routes = req.method == "POST" ? server_->posts : server_->gets;
        auto route = routes.find(req.path);
        try {
            if (route != routes.end()) {
                route->second(req, res);
            } else if (req.method == "GET" && req.path.rfind("/page/", 0) == 0) {
                pageFile(req.path.substr(6), res);
            } else {
                fail(res, 404, "There is nothing at that address.");
            }
        } catch (const std::exception& e) {
            res = HttpResponse{};
            fail(res, 500, e.what());
        }
        // What the request held (an upload's place) is free before the client has the answer,
        // so that its next request finds it free.
        req.held.reset();
        answer(std::move(res));
    });
}

void WebHost::pageFile(const std::string& name, HttpResponse& res) const {
    std::string content;
    if (!pageFileName(name) || !readFile(std::filesystem::path(settings_.pageFolder) / name, content)) {
        return fail(res, 404, "The page has no file " + name + ".");
    }
    res.setContent(std::move(content), pageFileType(name));
}

// Failed sign-ins are slowed down per client address and per user from that address, before
// any password is checked, and only a few passwords are checked at once (a burst is answered
// 429), those of sign-ins nothing slowed down first; an unknown user costs one hash like a
// known one. A user signing in again ends their
// earlier sessions.
void WebHost::signIn(HttpRequest req, Answer answer) {
    HttpResponse res;
    if (lacksSignInToken(req)) {
        fail(res, 403, "The sign-in form has expired; reload the page and sign in again.");
        return answer(std::move(res));
    }
    std::string userId = req.param("user"), companyId = req.param("company");
    std::string account = normalisedId(userId, userIdWidth) + "@" + normalisedId(companyId, companyIdWidth);
    auto attempt = std::make_shared<SignInThrottle::Attempt>(
        throttle_.begin({{"user " + account + " from " + req.remoteAddress, signInsPerUserAtOnce},
                         {"address " + req.remoteAddress, signInsPerAddressAtOnce}}));
    if (!*attempt) {
        busy(res);
        return answer(std::move(res));
    }
    std::int64_t delay = attempt->delayMs();
    server_->after(delay, [this, req = std::move(req), answer = std::move(answer), attempt, userId, companyId,
                           account] {
        HttpResponse res;
        // An unknown user is checked against a dummy hash, so that it costs what a known one costs.
        auto stored = users_.find(userId, companyId);
        auto standing = attempt->slowed() ? PasswordCheckGate::Standing::Suspect : PasswordCheckGate::Standing::Clean;
        auto verdict = passwordChecks_.verify(stored ? stored->passwordHash : passwordChecks_.dummyHash(),
                                              req.param("password"), standing, account);
        if (verdict == PasswordCheckGate::Verdict::Busy) {
            attempt->refused();  // slows the next sign-in from this address as one failure does, no more
            busy(res);
        } else if (verdict == PasswordCheckGate::Verdict::Unavailable) {
            attempt->refused();
            res.setHeader("Retry-After", "2");
            fail(res, 503,
                 "The host is short of memory just now and cannot check the password; try again in a moment.");
        } else if (!stored || verdict != PasswordCheckGate::Verdict::Match) {
            attempt->failed();
            fail(res, 401, "The user id, company or password is not right.");
        } else {
            attempt->succeeded();
            const HostUser& user = stored->user;
            for (auto& earlier : sessions_.takeUser(user.userId, user.companyId)) ender_.end(std::move(earlier));
            auto session = std::make_shared<WebSession>(
                user, menu_, hooks_, std::vector<std::string>{settings_.usersFile, settings_.settingsFile},
                SessionLimits{settings_.windowsPerSession, static_cast<std::int64_t>(settings_.downloadsMB) << 20,
                              &memory_, windowSpace_});
            res.setHeader("Set-Cookie",
                          std::string(cookieName) + "=" + session->id() + "; Path=/; HttpOnly; SameSite=Strict");
            res.setContent(sessionJson(*session), jsonType);
            sessions_.add(std::move(session));
            shareMemory();
        }
        answer(std::move(res));
    });
}

// A long poll is parked until the session changes after the state the page has, the session
// ends, or the wait is up; then the state is answered.
void WebHost::poll(HttpRequest req, Answer answer) {
    auto session = sessions_.find(req.cookie(cookieName));
    if (!session || stopping()) {
        return asio::post(server_->workers, [this, req = std::move(req), answer = std::move(answer)] {
            HttpResponse res;
            server_->gets.at("/api/state")(req, res);
            answer(std::move(res));
        });
    }
    std::uint64_t seen = static_cast<std::uint64_t>(std::max(numberParam(req, "seen", 0), 0));
    int wait = std::clamp(numberParam(req, "wait", longestPollMs), 0, longestPollMs);
    server_->parked.park(
        [this, session, seen] { return session->waitForChange(seen, 0) > seen || sessions_.find(session->id()) != session; },
        wait, [this, session, seen, answer = std::move(answer)] {
            asio::post(server_->workers, [session, seen, answer] {
                HttpResponse res;
                res.setContent(session->stateJson(seen), jsonType);
                answer(std::move(res));
            });
        });
}

WebHost::~WebHost() { stop(); }

bool WebHost::start(std::string* error) {
    Server& server = *server_;
    ownMemory_ = memory_.inUse();  // before any request can sign a user in
    fitWindowsToAddressSpace();
    std::string reason;
    if (!server.listener.bind(settings_.address, settings_.port, reason)) {
        if (error) *error = "Cannot serve on " + settings_.address + ":" + std::to_string(settings_.port) + ": " + reason + ".";
        return false;
    }
    server.listener.start();
    for (int i = 0; i < ioThreads; ++i) server.ioRunners.emplace_back([&server] { server.io.run(); });
    if (settings_.sweepSeconds <= 0) return true;
    server.sweeper = std::thread([this, &server] {
        std::chrono::seconds every{settings_.sweepSeconds};
        std::unique_lock lock(server.mutex);
        while (!server.stopping.wait_for(lock, every, [&] { return server.stopped; })) {
            lock.unlock();
            endIdleSessions();
            lock.lock();
        }
    });
    return true;
}

int WebHost::port() const { return server_->listener.port(); }

std::size_t WebHost::openConnections() const { return server_->listener.openConnections(); }

bool WebHost::stopping() const {
    std::lock_guard lock(server_->mutex);
    return server_->stopped;
}

void WebHost::endIdleSessions() {
    std::int64_t idleMs = static_cast<std::int64_t>(settings_.sessionMinutes) * 60 * 1000;
    for (auto& session : sessions_.takeIdle(krv::clock().milliseconds(), idleMs, closedPageGraceMs))
        ender_.end(std::move(session));
    shareMemory();
}

// Under a limit of the address space a window takes of it its thread's stack and its map of
// the database beside what it allocates, and both count in its session's share: each
// connection maps at most what leaves a session's windows' maps a quarter of its share.
// Without a limit neither counts (the stack's pages are seldom touched, the map's are the
// system's to take back) and the maps keep the runtime's bound.
void WebHost::fitWindowsToAddressSpace() {
    if (!addressSpaceLimited()) {
        windowSpace_ = 0;
        setDatabaseMapBytes(defaultDatabaseMapBytes);
        return;
    }
    const std::size_t kept = ownMemory_ + PasswordCheckGate::hashBytes + threadBytes() + threadStackBytes();
    const std::size_t room = memory_.bytes() > kept ? memory_.bytes() - kept : 0;
    const std::size_t map = std::min(room / (4 * memorySharesAtLeast * settings_.windowsPerSession + 1) >> 20 << 20,
                                     static_cast<std::size_t>(defaultDatabaseMapBytes));
    setDatabaseMapBytes(static_cast<std::int64_t>(map));
    windowSpace_ = threadStackBytes() + map;
}

// The shares leave room for the host's own memory and for one more user to sign in and open a
// window, however many sessions hold their shares whole.
void WebHost::shareMemory() {
    const std::vector<std::shared_ptr<WebSession>> live = sessions_.all();
    const auto kept =
        static_cast<std::int64_t>(ownMemory_ + PasswordCheckGate::hashBytes + threadBytes() + windowSpace_);
    const auto shared = static_cast<std::int64_t>(memory_.bytes()) - kept;
    const auto share =
        std::max<std::int64_t>(shared / static_cast<std::int64_t>(std::max(live.size(), memorySharesAtLeast)), 1);
    for (const auto& session : live) session->setMemoryShare(share);
}

void WebHost::stop() {
    Server& server = *server_;
    {
        std::lock_guard lock(server.mutex);
        if (server.stopped) return;
        server.stopped = true;
    }
    server.stopping.notify_all();
    if (server.sweeper.joinable()) server.sweeper.join();
    // No new request is taken first, so that a page asking now finds the host gone (and says
    // so) rather than its session ended.
    server.listener.stop();
    for (auto& session : sessions_.takeAll()) ender_.end(std::move(session), true);
    server.workers.join();
    ender_.waitForAll();
    server.io.stop();
    for (std::thread& runner : server.ioRunners) runner.join();
}

}  // namespace krv::web
