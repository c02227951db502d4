#include "platform/web/web_session.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/left_behind.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/private_files.h"
#include "platform/runtime/core/session_files.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/window.h"
#include "platform/web/finished_threads.h"
#include "platform/web/help_page.h"
#include "platform/web/page_text.h"
#include "platform/web/password_hash.h"
#include "platform/web/person_text.h"
#include "platform/web/thread_start.h"
#include "platform/web/view_json.h"

namespace krv::web {

namespace {

thread_local WebSession* currentSession = nullptr;
// Counts the calling procedure thread's waits for the person.
thread_local std::atomic<std::uint64_t>* currentWaits = nullptr;

constexpr int pollMs = 50;
constexpr int escRoundsBeforeClose = 20;   // a window that ignores Esc this often is closed
// A session whose windows are still open after this many rounds of Esc, Close and dialogs
// closed (a window that asks before it closes stays open when its question is cancelled) is
// abandoned: its procedures are unwound, their windows closing as they go.
constexpr int roundsBeforeAbandon = 100;
// How long a thread of a session ending as the host stops may stay busy without coming to wait
// for the person before it is stopped.
constexpr auto busyBeforeStop = std::chrono::milliseconds(300);
constexpr std::size_t offersInState = 8;
constexpr std::string_view privateFoldersName = "Sessions";   // in the company's data folder
constexpr std::string_view privateFolderPrefix = "session";   // each named after the host's process

std::uint64_t liveNumber(ui::LiveUser& live) { return live.waitForViews(std::numeric_limits<std::uint64_t>::max(), 0); }

std::string orDefault(const std::string& text, const char* fallback) { return text.empty() ? fallback : text; }

// The company's database and its journals, with the host's own files: never downloads.
std::vector<std::string> neverServed(const HostUser& user, std::vector<std::string> hostFiles) {
    std::string database = nativePath(user.dataPath) + "/" + std::string(databaseFileName);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) hostFiles.push_back(database + suffix);
    return hostFiles;
}

}  // namespace

WebSession::WebSession(HostUser user, const std::vector<MenuEntry>& menu, SessionHooks hooks,
                       std::vector<std::string> hostFiles, SessionLimits limits)
    : id_(randomToken()),
      csrf_(randomToken()),
      user_(std::move(user)),
      menu_(menu),
      hooks_(std::move(hooks)),
      privateFolder_(user_.dataPath + "\\" + std::string(privateFoldersName) + "\\" +
                     processOwnedName(privateFolderPrefix) + "-" + randomToken(12)),
      downloads_(neverServed(user_, std::move(hostFiles)), limits.downloadBytes, nativePath(privateFolder_)),
      windowsAtOnce_(limits.windowsAtOnce),
      memory_(limits.memory),
      windowSpace_(limits.windowSpace),
      lastSeen_(krv::clock().milliseconds()) {
    live_.whenWaiting = [this] {
        if (currentWaits) ++*currentWaits;
        forgetNotice();
        offerSavedFiles();
        showHelpAsked();
    };
    // The folders that the sessions of a host that was killed left go as a session starts.
    removeLeftBehind(std::filesystem::path(nativePath(privateFolder_)).parent_path(),
                     std::string(privateFolderPrefix) + "-");
    if (hooks_.signedIn) signedIn_ = hooks_.signedIn(user_);
}

// Only a failing lock or join throws here, which nothing could mend.
WebSession::~WebSession() { end(); }  // NOLINT(bugprone-exception-escape)

WebSession* WebSession::current() { return currentSession; }

void WebSession::attachThread() {
    bindSessionScope(scope_);
    setSessionFilesFolder(nativePath(privateFolder_));
    setSessionFilesRoom([this](const std::string& path, std::int64_t bytes, std::string& error) {
        return downloads_.makeRoom(path, bytes, &error);
    });
    currentSession = this;
    ui::Desktop& desktop = ui::Desktop::current();
    desktop.setUser(&live_);
    desktop.fileProduced = [this](const std::string& path, const std::string& name) {
        std::string error;
        if (!offerDownload(path, name, &error)) ui::message(error, "Download", ui::MessageIcon::Exclamation);
    };
    desktop.fileToRead = [this](const std::string& path) {
        std::string error;
        if (!offerDownload(path, {}, &error, OfferUse::Read)) ui::message(error, "Open", ui::MessageIcon::Exclamation);
    };
    desktop.fileToPrint = [this](const std::string& path, const std::string& name) {
        std::string error;
        if (!offerDownload(path, name, &error, OfferUse::Print))
            ui::message(error, "Print", ui::MessageIcon::Exclamation);
    };
}

void WebSession::detachThread() {
    ui::Desktop& desktop = ui::Desktop::current();
    desktop.fileProduced = nullptr;
    desktop.fileToRead = nullptr;
    desktop.fileToPrint = nullptr;
    desktop.setUser(nullptr);
    currentSession = nullptr;
    live_.leave();
}

void WebSession::work(WindowThread& thread) {
    attachThread();
    currentWaits = &thread.waits;
    std::string failure;
    try {
        ChargedTo charged(*thread.memory);
        if (hooks_.start) hooks_.start(user_);
        thread.entry->procedure();
        offerSavedFiles();
    } catch (const ui::SessionAbandoned&) {
        // the session ended: the thread's windows closed as they were unwound
    } catch (const std::bad_alloc&) {
        if (thread.memory->refused()) {
            failure = thread.entry->caption +
                      " stopped: it needed more than this session's share of the host's memory (" +
                      std::to_string(memoryShare() >> 20) + " MB). Close another of your windows to give it room.";
        } else if (!thread.memory->stopped()) {  // a stopped thread's session is ending
            failure = thread.entry->caption + " stopped: the host ran short of memory.";
        }
    } catch (const std::exception& e) {
        failure = thread.entry->caption + " stopped: " + e.what();
    }
    try {
        if (hooks_.end) hooks_.end();
    } catch (const std::exception& e) {  // the files it closes are closed with the session's data anyway
        if (failure.empty()) failure = thread.entry->caption + " did not close cleanly: " + e.what();
    }
    currentWaits = nullptr;
    detachThread();
    std::lock_guard lock(mutex_);
    thread.done = true;
    if (!failure.empty()) failure_ = std::move(failure);  // nothing more to allocate where memory ran short
    changed();
}

void WebSession::changed() {
    ++own_;
    wake_.notify_all();
}

bool WebSession::run(const std::string& name, std::string* refusal) {
    std::lock_guard lock(mutex_);
    if (ending_) return false;
    auto entry =
        std::find_if(menu_.begin(), menu_.end(), [&](const MenuEntry& e) { return e.name == name && e.procedure; });
    if (entry == menu_.end()) return false;
    joinFinished(threads_);
    if (threads_.size() >= windowsAtOnce_) {
        if (refusal)
            *refusal = "At most " + std::to_string(windowsAtOnce_) +
                       " windows can be open at once. Close one of them to open " + entry->caption + ".";
        return false;
    }
    // A new thread needs room for its stack and its first steps, and for its map of the
    // database where that counts.
    if (memory_ && !memory_->hold(threadBytes() + windowSpace_)) {
        if (refusal)
            *refusal = "The host is short of memory just now. Close a window, or try again later, to open " +
                       entry->caption + ".";
        return false;
    }
    if (memoryShare() > 0 && memoryHeld() + static_cast<std::int64_t>(windowSpace_) >= memoryShare()) {
        if (refusal)
            *refusal = "Your windows hold this session's share of the host's memory (" +
                       std::to_string(memoryShare() >> 20) + " MB). Close one of them to open " + entry->caption + ".";
        return false;
    }
    failure_.clear();
    // The thread's entry stays only when the thread started: the session waits for no thread
    // that never ran.
    WindowThread& thread = threads_.emplace_back();
    thread.entry = &*entry;
    thread.memory = MemoryAccount::open(memoryAccount_);
    if (windowSpace_) thread.space = thread.memory->take(windowSpace_);
    std::string why;
    std::optional<std::thread> started = startThread([this, &thread] { work(thread); }, why);
    if (!started) {
        threads_.pop_back();
        if (refusal) *refusal = entry->caption + " cannot be opened just now: " + why + ". Try again in a moment.";
        return false;
    }
    thread.thread = std::move(*started);
    changed();
    return true;
}

bool WebSession::busy() const { return running(); }

std::uint64_t WebSession::waitForChange(std::uint64_t seen, int timeoutMs) {
    for (int waited = 0;; waited += pollMs) {
        std::uint64_t now = liveNumber(live_);
        std::unique_lock lock(mutex_);
        now += own_;
        if (now > seen || waited >= timeoutMs || ending_) return now;
        wake_.wait_for(lock, std::chrono::milliseconds(pollMs));
    }
}

std::string WebSession::stateJson(std::optional<std::uint64_t> seen) {
    std::uint64_t number = liveNumber(live_);
    std::vector<ui::ThreadWindowView> windows = live_.views();
    std::optional<ui::DialogRequest> dialog = live_.dialog();
    const int dialogThread = live_.dialogThread();
    std::unique_lock lock(mutex_);
    number += own_;
    Json menu = Json::array();
    for (const MenuEntry& entry : menu_) {
        menu.push_back({{"subsystem", utf8(entry.subsystem)}, {"name", utf8(entry.name)},
                        {"caption", utf8(entry.caption)}, {"enabled", static_cast<bool>(entry.procedure)}});
    }
    // The latest offers: the page fetches those it has not fetched yet.
    Json offers = Json::array();
    for (std::size_t i = offers_.size() - std::min(offers_.size(), offersInState); i < offers_.size(); ++i) {
        const Offer& offer = offers_[i];
        Json dropped = Json::array();
        for (const std::string& name : offer.dropped) dropped.push_back(utf8(name));
        offers.push_back({{"number", offer.number},
                          {"id", offer.id},
                          {"read", offer.use != OfferUse::Download},
                          {"print", offer.use == OfferUse::Print},
                          {"dropped", std::move(dropped)}});
    }
    Json preview = nullptr;
    if (preview_) {
        Json buttons = Json::array();
        for (const std::string& b : preview_->buttons) buttons.push_back(utf8(b));
        preview = {{"pages", preview_->pages.size()}, {"buttons", std::move(buttons)},
                   {"number", preview_->number},      {"working", preview_->working},
                   {"under", preview_->windowsUnder}, {"title", utf8(preview_->title)}};
    }
    bool partial = false;
    Json shown = sentWindows_.next(windowsJson(windows), seen, number, partial);
    Json shownDialog = nullptr;
    if (dialog) {
        shownDialog = dialogJson(*dialog);
        shownDialog["thread"] = dialogThread;
    }
    Json state{{"state", number},
               {"partial", partial},
               {"user", utf8(user_.userId)},
               {"company", utf8(user_.companyId)},
               {"busy", std::any_of(threads_.begin(), threads_.end(), [](const auto& t) { return !t.done; })},
               {"windowsAtOnce", windowsAtOnce_},
               {"failure", utf8(withoutServerPaths(failure_))},
               {"notice", utf8(withoutServerPaths(notice_))},
               {"menu", std::move(menu)},
               {"downloads", downloadsJson(downloads_.list())},
               {"offers", std::move(offers)},
               {"windows", std::move(shown)},
               {"dialog", std::move(shownDialog)},
               {"preview", std::move(preview)},
               {"help", help_ ? Json{{"number", help_->number}, {"path", help_->path}} : Json(nullptr)}};
    return jsonText(state);
}

bool WebSession::answerPreview(const std::string& button) {
    static const std::vector<std::string> buttons = {"print", "pdf", "email", "export", "close"};
    if (std::find(buttons.begin(), buttons.end(), button) == buttons.end()) return false;
    std::lock_guard lock(mutex_);
    if (!preview_ || previewAnswer_) return false;
    if (button == "export" && preview_->buttons.size() < 4) return false;  // a report without export
    if ((button == "pdf" || button == "email") && preview_->buttons.size() < 3) return false;  // nor PDF and mail
    previewAnswer_ = button;
    wake_.notify_all();
    return true;
}

std::optional<PreviewState> WebSession::preview() const {
    std::lock_guard lock(mutex_);
    return preview_;
}

long WebSession::showPreview(const preview::PreviewPictures& pngFiles, const preview::PreviewArguments& arguments,
                             preview::PreviewFlags& flags) {
    std::vector<int> windowsUnder;
    for (const ui::Window* window : ui::Desktop::current().windows()) windowsUnder.push_back(window->id());
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return !preview_ || ending_; });
    if (ending_) return 0;
    // The report is named by the menu entry whose thread runs it.
    std::string title;
    for (const WindowThread& thread : threads_)
        if (thread.thread.get_id() == std::this_thread::get_id()) title = thread.entry->caption;
    preview_ = PreviewState{pngFiles, {"Print"}, ++previewsShown_, false, std::move(windowsUnder), std::move(title)};
    if (arguments.offersPdfAndMail) {
        preview_->buttons.push_back(orDefault(arguments.pdfText, "Generate PDF File"));
        preview_->buttons.push_back(orDefault(arguments.emailText, "Email Report (pdf)"));
    }
    // A report that offers no export passes no export button text.
    if (!arguments.exportText.empty()) preview_->buttons.push_back(arguments.exportText);
    previewAnswer_.reset();
    changed();
    std::string answer = "close";
    for (;;) {
        wake_.wait(lock, [&] { return previewAnswer_.has_value() || ending_; });
        answer = ending_ ? "close" : *previewAnswer_;
        const std::optional<preview::PreviewButton> button = answer == "pdf"     ? preview::PreviewButton::GeneratePdf
                                                             : answer == "email" ? preview::PreviewButton::Email
                                                             : answer == "export"
                                                                 ? preview::PreviewButton::Export
                                                                 : std::optional<preview::PreviewButton>{};
        if (!button || !arguments.whileShown) break;
        // The answer stays taken while the work runs: another button waits for it to end.
        preview_->working = true;
        changed();
        lock.unlock();
        arguments.whileShown(*button);
        lock.lock();
        preview_->working = false;
        previewAnswer_.reset();
        changed();
    }
    preview_.reset();
    previewAnswer_.reset();
    changed();
    if (answer == "pdf") flags.generatePdf = true;
    if (answer == "email") flags.emailPdf = true;
    if (answer == "export") flags.exportReport = true;
    return answer == "print" ? 1 : 0;
}

std::optional<std::string> WebSession::offerDownload(const std::string& path, const std::string& suggestedName,
                                                    std::string* error, OfferUse use) {
    // Pages to print are a copy made for the browser's print dialog alone: the next replaces it.
    std::vector<std::string> dropped;
    std::optional<std::string> id = downloads_.offer(path, suggestedName, error, use == OfferUse::Print, &dropped);
    if (!id) {
        // Told once, by whoever offered it: a file saved through the file dialog is not offered again.
        std::lock_guard lock(mutex_);
        std::erase_if(pendingSaves_, [&](const auto& save) { return save.first == path; });
    } else {
        std::lock_guard lock(mutex_);
        // A PDF saved through the file dialog is offered by its writer and as a saved file,
        // and opened when the person asks to view it: the browser gets one copy of what was
        // written, and a tab for the view.
        std::error_code unknown;   // a file that cannot be looked at counts as new
        const auto written = std::filesystem::last_write_time(path, unknown);
        const bool offeredAlready = !unknown && std::any_of(offers_.begin(), offers_.end(), [&](const Offer& offer) {
            return offer.id == *id && offer.written == written && (offer.use == use || use == OfferUse::Download);
        });
        if (!offeredAlready) {
            offers_.push_back({offers_.size() + 1, *id, use, written, std::move(dropped)});
            changed();
        }
    }
    return id;
}

std::string WebSession::imageFile(int window, int control) const {
    for (const ui::WindowView& view : live_.views()) {
        if (view.id != window) continue;
        for (const ui::ControlView& c : view.controls) {
            if (c.number == control && c.type == ui::ControlType::Image && c.visible) return c.text;
        }
    }
    return {};
}

bool WebSession::fileDialogWaiting(bool save, std::string& error) {
    auto dialog = live_.dialog();
    const auto* request = dialog ? std::get_if<ui::FileRequest>(&*dialog) : nullptr;
    if (!request || request->save != save) {
        error = save ? "No file is being saved." : "No file is being opened.";
        return false;
    }
    return true;
}

std::shared_ptr<void> WebSession::takeUploadPlace() {
    constexpr int uploadsAtOnce = 1;
    if (uploadsInFlight_->fetch_add(1) >= uploadsAtOnce) {
        --*uploadsInFlight_;
        return {};
    }
    auto counter = uploadsInFlight_;
    return {counter.get(), [counter](void*) { --*counter; }};
}

bool WebSession::makePrivateFolder(std::string& error) {
    std::string reason;
    if (makePrivateFolders(nativePath(privateFolder_), reason)) return true;
    error = "The session's folder cannot be made: " + reason;
    return false;
}

bool WebSession::answerSave(const std::string& name, std::string& error) {
    if (!fileDialogWaiting(true, error) || !makePrivateFolder(error)) return false;
    const std::string path = privateFolder_ + "\\" + name;
    std::error_code ignored;   // a file saved under this name before is saved anew
    std::filesystem::remove(nativePath(path), ignored);
    {
        std::lock_guard lock(mutex_);
        // A save under this name that was never written (refused, cancelled) is this one now.
        std::erase_if(pendingSaves_, [&](const auto& save) { return save.first == nativePath(path); });
        pendingSaves_.emplace_back(nativePath(path), name);
    }
    live_.answerFile(path);
    return true;
}

bool WebSession::answerUpload(const std::string& name, const std::string& content, std::string& error) {
    if (!fileDialogWaiting(false, error) || !makePrivateFolder(error)) return false;
    const std::string path = privateFolder_ + "\\" + name;
    std::error_code none;  // a file uploaded under this name before is replaced
    const std::uintmax_t replaced = std::filesystem::file_size(nativePath(path), none);
    const auto adds = static_cast<std::int64_t>(content.size()) - (none ? 0 : static_cast<std::int64_t>(replaced));
    if (!downloads_.roomFor(adds, &error)) return false;
    std::ofstream out(nativePath(path), std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (!out) {
        error = "The file " + name + " could not be written to the session's folder.";
        return false;
    }
    live_.answerFile(path);
    return true;
}

void WebSession::tell(std::string_view text) {
    std::lock_guard lock(mutex_);
    notice_ = text;
    changed();
}

void WebSession::forgetNotice() {
    std::lock_guard lock(mutex_);
    if (notice_.empty()) return;
    notice_.clear();
    changed();
}

void WebSession::offerSavedFiles() {
    std::vector<std::pair<std::string, std::string>> written;
    {
        std::lock_guard lock(mutex_);
        auto done = std::partition(pendingSaves_.begin(), pendingSaves_.end(),
                                   [](const auto& save) { return !std::filesystem::exists(save.first); });
        written.assign(done, pendingSaves_.end());
        pendingSaves_.erase(done, pendingSaves_.end());
    }
    for (const auto& [path, name] : written) {
        std::string error;
        if (!offerDownload(path, name, &error)) ui::message(error, "Download", ui::MessageIcon::Exclamation);
    }
}

void WebSession::showHelpAsked() {
    for (const ui::Notice& notice : live_.takeNotices()) {
        if (notice.kind != ui::NoticeKind::Help) continue;
        std::lock_guard lock(mutex_);
        help_ = HelpShown{help_ ? help_->number + 1 : 1, helpPagePath(notice.text)};
        changed();
    }
}

void WebSession::touch() {
    std::lock_guard lock(mutex_);
    lastSeen_ = krv::clock().milliseconds();
    left_ = false;
}

void WebSession::leave() {
    std::lock_guard lock(mutex_);
    lastSeen_ = krv::clock().milliseconds();
    left_ = true;
}

bool WebSession::left() const {
    std::lock_guard lock(mutex_);
    return left_;
}

std::int64_t WebSession::lastSeen() const {
    std::lock_guard lock(mutex_);
    return lastSeen_;
}

bool WebSession::running() const {
    std::lock_guard lock(mutex_);
    return std::any_of(threads_.begin(), threads_.end(), [](const WindowThread& thread) { return !thread.done; });
}

void WebSession::cancelWindows(bool promptly) {
    std::uint64_t escapedAt = 0;   // the live user's number when Esc was sent last
    int escapes = 0;
    std::vector<std::pair<WindowThread*, std::uint64_t>> waits;
    {
        std::lock_guard lock(mutex_);
        for (WindowThread& thread : threads_) waits.emplace_back(&thread, thread.waits.load());
    }
    const auto began = std::chrono::steady_clock::now();
    for (int round = 1; running(); ++round) {
        if (round == roundsBeforeAbandon) {
            live_.abandon();
            memoryAccount_->stop();  // a thread that never waits ends at its next allocation
        }
        if (promptly && !waits.empty() && std::chrono::steady_clock::now() - began >= busyBeforeStop) {
            stopBusyThreads(waits);
            waits.clear();
        }
        std::uint64_t number = liveNumber(live_);
        if (auto dialog = live_.dialog()) {
            std::visit(
                [&](const auto& request) {
                    using T = std::decay_t<decltype(request)>;
                    if constexpr (std::is_same_v<T, ui::FileRequest>) live_.answerFile(std::nullopt);
                    else if constexpr (std::is_same_v<T, ui::CalendarRequest>) live_.answerDate(0);
                    else live_.answer(0);
                },
                *dialog);
        } else if (const auto shown = preview(); (!shown || shown->working) && number != escapedAt) {
            // A preview closes as the session ends, but the windows a button's work opened over
            // it (the e-mail window) are closed as any other.
            std::vector<ui::ThreadWindowView> windows = live_.views();
            ui::UserAction action;
            action.kind = ++escapes <= escRoundsBeforeClose ? ui::UserAction::Kind::Key : ui::UserAction::Kind::Close;
            action.key = ui::key::esc;
            // The top window of each thread: the views come thread by thread, bottom first.
            for (std::size_t i = 0; i < windows.size(); ++i) {
                const bool top = i + 1 == windows.size() || windows[i + 1].thread != windows[i].thread;
                if (top) (void)live_.send(windows[i].id, action);  // a full queue is tried again next round
            }
            if (!windows.empty()) escapedAt = number;
        }
        live_.waitForViews(number, pollMs);
    }
}

void WebSession::stopBusyThreads(const std::vector<std::pair<WindowThread*, std::uint64_t>>& waits) {
    std::lock_guard lock(mutex_);
    for (const auto& [thread, waitsThen] : waits)
        if (!thread->done && thread->waits.load() == waitsThen) thread->memory->stop();
}

void WebSession::end(bool promptly) {
    {
        std::lock_guard lock(mutex_);
        if (ending_) return;
        ending_ = true;
        wake_.notify_all();  // a preview closes
    }
    cancelWindows(promptly);
    std::list<WindowThread> finished;
    {
        std::lock_guard lock(mutex_);
        finished = std::move(threads_);
    }
    for (WindowThread& thread : finished) thread.thread.join();
    signedIn_.reset();        // the user signs out once no window of theirs is left
    std::error_code ignored;  // a folder never made, or already gone
    std::filesystem::remove_all(nativePath(privateFolder_), ignored);
}

}  // namespace krv::web
