/*
 * Serves the browser page and a JSON API over cpp-httplib, with one WebSession per signed-in user.
 * The constructor registers every route, and each /api/ route except sign-in passes through a
 * wrapper that finds the session from its cookie and, for POSTs, checks the form token. start()
 * binds the address and listens on a thread, and may start a sweeper thread that ends idle
 * sessions. stop() sets a shared flag under the Server mutex, wakes and joins the sweeper, stops
 * taking requests, ends every session and joins the listener; the destructor calls it. Sessions,
 * the sign-in throttle and the password gate are host members that all request threads share.
 */
#include "platform/suite/web/web_host.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/kits/preview/print_preview.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/windows1252.h"
#include "platform/suite/web/action_params.h"
#include "platform/suite/web/page_text.h"
#include "platform/suite/web/picture_file.h"
#include "platform/suite/web/password_hash.h"
#include "platform/suite/web/view_json.h"

namespace krv::web {

namespace {

// The session id travels in this cookie: it is set at sign-in, read by every other API call, and
// cleared at sign-out.
constexpr const char* cookieName = "krv_session";
// Caps how long /api/state may hold a request open waiting for a change; a larger requested wait
// is clamped to this.
constexpr int longestPollMs = 25000;
constexpr int workerThreads = 64;               // long polls hold a worker each

const char* jsonType = "application/json";

// No script or style but the page's own files, no framing, no plugins.
constexpr const char* contentSecurityPolicy =
    "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' data: blob:; connect-src 'self'; "
    "object-src 'none'; base-uri 'none'; form-action 'self'; frame-ancestors 'none'";
constexpr int readTimeoutSeconds = 10;   // a client that stops sending mid-request is cut off

// Returns void so that route lambdas can write "return fail(...)". The body is always {"error":
// message}.
void fail(httplib::Response& res, int status, const std::string& message) {
    res.status = status;
    res.set_content(jsonText({{"error", message}}), jsonType);
}

// The signed-in user and the form token every change must carry.
std::string sessionJson(const WebSession& session) {
    return jsonText({{"csrf", session.csrf()}, {"user", utf8(session.user().userId)},
                     {"company", utf8(session.user().companyId)}});
}

// The characters Windows-1252 cannot hold are listed by name, so the user can see which ones to
// remove.
std::string unheldInName(std::u32string_view unheld) {
    return "A file name of this system cannot hold " + windows1252::namesOf(unheld) + ".";
}

void ok(httplib::Response& res) { res.set_content("{\"ok\":true}", jsonType); }

// Walks the Cookie header one ';'-separated part at a time, skipping leading spaces. A part
// matches only when the name is followed directly by '='. For example, "x=1; krv_session=ab" gives
// "ab", while "krv_session2=ab" does not match. Returns empty text when no part matches.
std::string cookieValue(const httplib::Request& req, const std::string& name) {
    std::string header = req.get_header_value("Cookie");
    std::size_t pos = 0;
    while (pos < header.size()) {
        std::size_t end = header.find(';', pos);
        if (end == std::string::npos) end = header.size();
        std::string_view part(header.data() + pos, end - pos);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        if (part.size() > name.size() && part.substr(0, name.size()) == name && part[name.size()] == '=') {
            return std::string(part.substr(name.size() + 1));
        }
        pos = end + 1;
    }
    return {};
}

// The whole text must be a number. An absent parameter (empty text) or "12x" both give the
// fallback.
int numberParam(const httplib::Request& req, const char* name, int fallback) {
    std::string text = req.get_param_value(name);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// A bare file name inside the data folder: no folders, no way up.
bool plainFileName(const std::string& name) {
    // Rejects both kinds of slash and ':', so neither a folder nor a drive can be named.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// A file name the page sent (UTF-8) as a plain name of the session's folder, in
// Windows-1252; false with `error` for anything else.
bool fileNameParam(const std::string& sent, std::string& name, std::string& error) {
    // Checks run in order and the first failure sets `error`. `name` is written only on success,
    // so callers must test the result before using it.
    windows1252::FromUtf8 chosen = windows1252::fromUtf8(sent);
    if (!chosen.unheld.empty()) error = unheldInName(chosen.unheld);
    else if (!plainFileName(chosen.bytes)) error = "Choose a file name of your own folder, without a folder before it.";
    else if (reservedFileName(chosen.bytes)) error = chosen.bytes + " is kept for the company's data or settings; choose another name.";
    else name = std::move(chosen.bytes);
    return error.empty();
}

// Content-Disposition `kind` ("attachment", or "inline" for a file to read in the browser)
// with a file name (Windows-1252): the ASCII fallback without quotes or controls, and the
// whole name in UTF-8, percent-encoded.
std::string contentDisposition(const std::string& kind, const std::string& name) {
    // The plain name keeps printable ASCII except quote and backslash. The encoded name
    // percent-encodes every UTF-8 byte outside letters, digits and "-._~". For example, `a"b.pdf`
    // gives filename="a_b.pdf" and filename*=UTF-8''a%22b.pdf.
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

// Why the address and port cannot be bound, asked of the system with the same socket
// options the server uses.
std::string bindFailure(const std::string& address, int port) {
    // Only used after the server's own bind failed. It opens a throwaway IPv4 socket, tries the
    // same bind to learn errno, and closes it before returning.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::strerror(errno);
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<std::uint16_t>(port));
    // The reason stays this default when inet_pton cannot parse the address as IPv4.
    std::string reason = "the address is not one of this machine's";
    if (::inet_pton(AF_INET, address.c_str(), &at.sin_addr) == 1) {
        reason = ::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 ? "it could not be bound"
                 : errno == EADDRINUSE ? "another program (perhaps another krvweb) is serving there"
                                       : std::strerror(errno);
    }
    ::close(fd);
    return reason;
}

// The extension is compared in lower case, so ".PDF" and ".pdf" get the same type; unknown
// extensions are sent as octet-stream.
std::string contentType(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".pdf") return "application/pdf";
    if (ext == ".png") return "image/png";
    if (ext == ".tsv") return "text/tab-separated-values; charset=windows-1252";   // the system's text files
    if (ext == ".txt" || ext == ".csv") return "text/plain; charset=windows-1252";
    return "application/octet-stream";
}

// Folders, missing files and other non-regular files give false. Reaching end of file counts as
// success, so an empty file reads as an empty string.
bool readFile(const std::filesystem::path& file, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return static_cast<bool>(in) || in.eof();
}

}  // namespace

// Owned through a unique_ptr, so the threads can hold a reference to it. `mutex` guards `stopped`,
// and `stopping` wakes the sweeper when stop() sets it.
struct WebHost::Server {
    httplib::Server http;
    std::thread listener;
    std::thread sweeper;
    std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    int port = 0;
    // Recorded by the socket-options callback when the library creates the socket, so start() can
    // call listen on it again.
    int socket = -1;   // the listening socket
};

// Only registers routes and settings; nothing listens until start() is called.
WebHost::WebHost(HostSettings settings, std::vector<MenuEntry> menu, SessionHooks hooks)
    : settings_(std::move(settings)), menu_(std::move(menu)), hooks_(std::move(hooks)), users_(settings_.usersFile),
      server_(std::make_unique<Server>()) {
    if (settings_.pageFolder.empty()) settings_.pageFolder = builtPageFolder();
    // Report previews run inside a session's procedure thread, so WebSession::current() finds the
    // session to show them in. With no current session the viewer returns 0.
    preview::setPreviewViewer([](const std::vector<std::string>& pngFiles, const preview::PreviewArguments& arguments,
                                 preview::PreviewFlags& flags) -> long {
        WebSession* session = WebSession::current();
        return session ? session->showPreview(pngFiles, arguments, flags) : 0;
    });

    httplib::Server& http = server_->http;
    // The library calls this to make its worker pool; the pool size bounds how many requests, long
    // polls included, run at once.
    http.new_task_queue = [] { return new httplib::ThreadPool(workerThreads); };
    // SO_REUSEADDR only: with the library's SO_REUSEPORT a second host would share the port.
    http.set_socket_options([this](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        server_->socket = sock;
    });
    http.set_read_timeout(readTimeoutSeconds, 0);
    // This is only the largest body any route may take. The per-route limits are applied earlier
    // by refusalBeforeBody.
    http.set_payload_max_length(std::max({limits_.signInBody, limits_.apiBody, limits_.uploadBody}));
    http.set_mount_point("/page", settings_.pageFolder);
    http.set_default_headers({{"X-Content-Type-Options", "nosniff"},
                              {"Content-Security-Policy", contentSecurityPolicy},
                              {"Referrer-Policy", "no-referrer"},
                              {"X-Frame-Options", "DENY"}});
    // Runs before the body is read, so an oversized or unwanted request is answered at once.
    // Unhandled lets routing continue as normal.
    http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        auto refusal = refusalBeforeBody(req, limits_);
        if (!refusal) return httplib::Server::HandlerResponse::Unhandled;
        fail(res, refusal->status, refusal->message);
        res.set_header("Connection", "close");   // the body is never read
        return httplib::Server::HandlerResponse::Handled;
    });
    http.set_post_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        // API answers are never stored; the page's files may be cached but must be revalidated.
        res.set_header("Cache-Control", req.path.rfind("/api/", 0) == 0 ? "no-store" : "no-cache");
    });

    http.Get("/", [this](const httplib::Request&, httplib::Response& res) {
        std::string page;
        // index.html is read from disk on every request, so a changed page folder takes effect
        // without a restart.
        if (!readFile(std::filesystem::path(settings_.pageFolder) / "index.html", page)) {
            return fail(res, 500, "The page's files are missing from " + settings_.pageFolder + ".");
        }
        res.set_content(page, "text/html; charset=utf-8");
    });

    http.Post("/api/signin", [this](const httplib::Request& req, httplib::Response& res) {
        std::string userId = req.get_param_value("user"), companyId = req.get_param_value("company");
        // Ids are normalised for the throttle key, so "adm"/"demo" and "ADM"/"DEMO" share the key
        // "user ADM@DEMO". An invalid id contributes an empty part.
        std::string account = normalisedId(userId, userIdWidth) + "@" + normalisedId(companyId, companyIdWidth);
        // Counts attempts under two keys, the account and the client address. A null attempt means
        // one of them is already at its limit.
        auto attempt = throttle_.begin({{"user " + account, signInsPerUserAtOnce},
                                        {"address " + req.remote_addr, signInsPerAddressAtOnce}});
        auto busy = [&res] {
            res.set_header("Retry-After", "2");
            fail(res, 429, "Too many sign-ins at once; try again in a moment.");
        };
        if (!attempt) return busy();
        // The throttle may ask for a wait before checking, which slows repeated guessing.
        if (attempt.delayMs() > 0) krv::clock().sleepFor(attempt.delayMs());
        // An unknown user is checked against a dummy hash, so that it costs what a known one costs.
        auto stored = users_.find(userId, companyId);
        auto verdict = passwordChecks_.verify(stored ? stored->passwordHash : passwordChecks_.dummyHash(),
                                              req.get_param_value("password"));
        if (verdict == PasswordCheckGate::Verdict::Busy) return busy();   // counted as a failure
        // An unknown user and a wrong password get the same status and text, so the answer does
        // not reveal which part was wrong.
        if (!stored || verdict != PasswordCheckGate::Verdict::Match) {
            attempt.failed();
            return fail(res, 401, "The user id, company or password is not right.");
        }
        attempt.succeeded();
        const HostUser& user = stored->user;
        auto session = std::make_shared<WebSession>(user, menu_, hooks_,
                                                    std::vector<std::string>{settings_.usersFile, settings_.settingsFile});
        // No Max-Age is set, so the cookie lasts only as long as the browser session. HttpOnly
        // keeps it away from scripts, and SameSite=Strict keeps it off requests from other sites.
        res.set_header("Set-Cookie", std::string(cookieName) + "=" + session->id() +
                                         "; Path=/; HttpOnly; SameSite=Strict");
        res.set_content(sessionJson(*session), jsonType);
        // The session becomes findable only after the response holds its id and form token.
        sessions_.add(std::move(session));
    });

    // Every other /api/ call needs the session; POSTs need its form token as well.
    auto withSession = [this](bool changesState, auto handler) {
        return [this, changesState, handler](const httplib::Request& req, httplib::Response& res) {
            // A request still taken on an open connection while the host stops finds the host
            // going, not the session ended: the page says the connection is lost.
            if (stopping()) return fail(res, 503, "The host is stopping.");
            // A request without the cookie looks up an empty id, and that lookup is expected to
            // find no session.
            auto session = sessions_.find(cookieValue(req, cookieName));
            if (!session) return fail(res, 401, "Please sign in.");
            if (changesState) {
                std::string token = req.get_header_value("X-CSRF-Token");
                // The header is preferred; a form field named "csrf" is the fallback for posts
                // that cannot set headers.
                if (token.empty()) token = req.get_param_value("csrf");
                if (!sameSecret(token, session->csrf())) return fail(res, 403, "The request lacks the form token.");
            }
            handler(*session, req, res);
        };
    };

    http.Get("/api/session", withSession(false, [](WebSession& s, const httplib::Request&, httplib::Response& res) {
        s.touch();
        res.set_content(sessionJson(s), jsonType);
    }));

    http.Get("/api/state", withSession(false, [](WebSession& s, const httplib::Request& req, httplib::Response& res) {
        int seen = numberParam(req, "seen", 0);
        // Without "seen" there is no wait and the full state is returned. With it, the wait
        // defaults to 25000 ms and is clamped to 0–25000; for example, seen=7&wait=60000 waits at
        // most 25000 ms. A negative "seen" is treated as 0.
        int wait = req.has_param("seen") ? std::clamp(numberParam(req, "wait", longestPollMs), 0, longestPollMs) : 0;
        s.waitForChange(static_cast<std::uint64_t>(std::max(seen, 0)), wait);
        res.set_content(s.stateJson(req.has_param("seen") ? std::optional<std::uint64_t>(std::max(seen, 0))
                                                         : std::nullopt),
                        jsonType);
    }));

    http.Post("/api/run", withSession(true, [](WebSession& s, const httplib::Request& req, httplib::Response& res) {
        s.touch();
        if (!s.run(req.get_param_value("name"))) return fail(res, 409, "That procedure cannot be started now.");
        ok(res);
    }));

    http.Post("/api/input", withSession(true, [](WebSession& s, const httplib::Request& req, httplib::Response& res) {
        s.touch();
        std::string error;
        // A failed parse fills `error`. A parsed action whose window is missing or not positive
        // gets the generic text instead.
        auto action = actionFromParams(req.params, &error);
        int window = numberParam(req, "window", 0);
        if (!action || window <= 0) return fail(res, 400, error.empty() ? "The input names no window." : error);
        // Input is delivered only while the session is busy, that is, while a procedure's window
        // can receive it.
        if (!s.busy()) return fail(res, 409, "No window is open.");
        s.live().send(window, *action);
        ok(res);
    }));

    http.Post("/api/answer", withSession(true, [](WebSession& s, const httplib::Request& req, httplib::Response& res) {
        s.touch();
        // The kind of dialog now waiting decides which request fields are read: "file", "date" or
        // "choice".
        auto dialog = s.live().dialog();
        if (!dialog) return fail(res, 409, "No dialog is waiting.");
        bool cancel = req.has_param("cancel");
        if (std::holds_alternative<ui::FileRequest>(*dialog)) {
            // Uses the comma operator so the file answer and the "ok" reply happen in a single
            // return.
            if (cancel) return s.live().answerFile(std::nullopt), ok(res);
            std::string name, error;
            if (!fileNameParam(req.get_param_value("file"), name, error)) return fail(res, 400, error);
            // The name is checked before the dialog's direction. Answering an open-file dialog
            // through this route is refused, because an open needs /api/upload, which carries the
            // content.
            if (!std::get<ui::FileRequest>(*dialog).save) return fail(res, 400, "Upload the file to open it.");
            if (!s.answerSave(name, error)) return fail(res, 409, error);
        } else if (std::holds_alternative<ui::CalendarRequest>(*dialog)) {
            // Cancelling sends date 0. Any other answer must parse to a nonzero date.
            long date = cancel ? 0 : dateFromIso(req.get_param_value("date"));
            if (!cancel && date == 0) return fail(res, 400, "That is not a date.");
            s.live().answerDate(date);
        } else {
            // Message and popup dialogs take a number; cancel, a missing choice or a non-numeric
            // choice all send 0.
            s.live().answer(cancel ? 0 : numberParam(req, "choice", 0));
        }
        ok(res);
    }));

    http.Post("/api/upload", withSession(true, [](WebSession& s, const httplib::Request& req, httplib::Response& res) {
        s.touch();
        if (!req.is_multipart_form_data() || !req.has_file("file")) return fail(res, 400, "The upload holds no file.");
        const httplib::MultipartFormData upload = req.get_file_value("file");
        std::string name, error;
        if (!fileNameParam(upload.filename, name, error)) return fail(res, 400, error);
        // The upload's file name passes the same checks as a typed save name before the session
        // gets the content.
        if (!s.answerUpload(name, upload.content, error)) return fail(res, 409, error);
        ok(res);
    }));

    http.Post("/api/preview", withSession(true, [](WebSession& s, const httplib::Request& req, httplib::Response& res) {
        s.touch();
        if (!s.answerPreview(req.get_param_value("button"))) return fail(res, 409, "No report is being previewed.");
        ok(res);
    }));

    http.Get("/api/preview/page", withSession(false, [](WebSession& s, const httplib::Request& req, httplib::Response& res) {
        auto preview = s.preview();
        int n = numberParam(req, "n", 0);
        std::string png;
        // Pages are counted from 1, so n=1 reads pages[0]. The file must also pass previewPicture
        // before it is read and served.
        if (!preview || n < 1 || n > static_cast<int>(preview->pages.size()) ||
            !preview::previewPicture(preview->pages[n - 1]) || !readFile(preview->pages[n - 1], png)) {
            return fail(res, 404, "No such page.");
        }
        res.set_content(png, "image/png");
    }));

    http.Get("/api/image", withSession(false, [](WebSession& s, const httplib::Request& req, httplib::Response& res) {
        std::string file = s.imageFile(numberParam(req, "window", 0), numberParam(req, "control", 0));
        std::string bytes;
        // readPicture supplies both the bytes and their content type; an empty file name skips the
        // read.
        auto type = file.empty() ? std::nullopt : readPicture(nativePath(file), bytes);
        if (!type) return fail(res, 404, "No picture.");   // the page shows its "no photo" picture
        res.set_content(bytes, type->c_str());
    }));

    http.Get("/api/downloads", withSession(false, [](WebSession& s, const httplib::Request&, httplib::Response& res) {
        res.set_content(jsonText({{"files", downloadsJson(s.downloads().list())}}), jsonType);
    }));

    http.Get("/api/download", withSession(false, [](WebSession& s, const httplib::Request& req, httplib::Response& res) {
        std::string content, error;
        auto file = s.downloads().read(req.get_param_value("id"), content, &error);
        if (!file) return fail(res, 404, error);
        // "read" asks for inline display; otherwise the browser is told to save the file. The type
        // comes from the name's extension.
        res.set_header("Content-Disposition", contentDisposition(req.has_param("read") ? "inline" : "attachment", file->name));
        res.set_content(content, contentType(std::filesystem::path(file->name)));
    }));

    http.Post("/api/leave", withSession(true, [](WebSession& s, const httplib::Request&, httplib::Response& res) {
        s.leave();
        ok(res);
    }));

    http.Post("/api/signout", withSession(true, [this](WebSession& s, const httplib::Request&, httplib::Response& res) {
        // take() removes the session from the registry before it is ended, so no further request
        // can find it. The cookie is cleared in either case.
        if (auto session = sessions_.take(s.id())) session->end();
        res.set_header("Set-Cookie", std::string(cookieName) + "=; Path=/; HttpOnly; SameSite=Strict; Max-Age=0");
        ok(res);
    }));
}

WebHost::~WebHost() { stop(); }

// Port 0 lets the library choose a free port, and port() reports the one chosen. On failure the
// message quotes the configured port and asks bindFailure why.
bool WebHost::start(std::string* error) {
    Server& server = *server_;
    int port = settings_.port == 0 ? server.http.bind_to_any_port(settings_.address)
                                   : (server.http.bind_to_port(settings_.address, settings_.port) ? settings_.port : -1);
    if (port <= 0) {
        if (error) {
            *error = "Cannot serve on " + settings_.address + ":" + std::to_string(settings_.port) + ": " +
                     bindFailure(settings_.address, settings_.port) + ".";
        }
        return false;
    }
    server.port = port;
    // The library listens with a backlog of five, which drops connections of a burst of
    // sign-ins before they can be answered (429); listening again widens it.
    ::listen(server.socket, SOMAXCONN);
    // listen_after_bind blocks until http.stop(), so it runs on its own thread that stop() joins.
    server.listener = std::thread([&server] { server.http.listen_after_bind(); });
    // A sweep interval of zero or less means idle sessions are never ended by time.
    if (settings_.sweepSeconds <= 0) return true;
    server.sweeper = std::thread([this, &server] {
        std::chrono::seconds every{settings_.sweepSeconds};
        std::unique_lock lock(server.mutex);
        // wait_for returns true once `stopped` is set, which ends the loop; each timeout runs a
        // sweep instead. The lock is released during the sweep so stop() can set the flag without
        // waiting for it.
        while (!server.stopping.wait_for(lock, every, [&] { return server.stopped; })) {
            lock.unlock();
            endIdleSessions();
            lock.lock();
        }
    });
    return true;
}

int WebHost::port() const { return server_->port; }

bool WebHost::stopping() const {
    std::lock_guard lock(server_->mutex);
    return server_->stopped;
}

void WebHost::endIdleSessions() {
    // Minutes are widened to 64 bits before multiplying; 30 minutes gives 1,800,000 ms. Sessions
    // whose page has closed get their own grace period through closedPageGraceMs.
    std::int64_t idleMs = static_cast<std::int64_t>(settings_.sessionMinutes) * 60 * 1000;
    for (auto& session : sessions_.takeIdle(krv::clock().milliseconds(), idleMs, closedPageGraceMs)) session->end();
}

void WebHost::stop() {
    Server& server = *server_;
    {
        std::lock_guard lock(server.mutex);
        server.stopped = true;
    }
    server.stopping.notify_all();
    // The flag is set and the sweeper joined first, so no sweep can run while the sessions are
    // being ended below.
    if (server.sweeper.joinable()) server.sweeper.join();
    // No new request is taken first, so that a page asking now finds the host gone (and says
    // so) rather than its session ended; ending the sessions then answers the waiting polls.
    server.http.stop();
    for (auto& session : sessions_.takeAll()) session->end();
    if (server.listener.joinable()) server.listener.join();
}

}  // namespace krv::web
