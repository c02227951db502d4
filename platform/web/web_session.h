#pragma once
// One signed-in user's session. Each procedure the user opens from the menu runs on a thread
// of its own, as a desktop opens each menu entry's window: the thread has its own record
// buffers, file positions, error status and thread globals, its host's start hook runs
// first on it and its end hook (which closes what the thread opened) when its window has
// closed; the windows it opens in turn (a picker, a form from a browse) stay on it, modal to
// their opener. Several such windows are open at once, up to the session's limit. What a
// desktop program keeps once for its process (tags, export rows, bundle queues) is the
// session's own, shared by its threads (session_scope.h), and the files it produces go to
// its private folder. The page reads the session's windows, dialogs and report previews and
// sends the user's input back.
//
// Ending a session (sign-out, a closed tab, a timeout, the host stopping) cancels the windows
// of every thread the way Esc would: dialogs are closed without a choice and each thread's top
// window gets Esc until none is left, so nothing is left half-written. When the host stops, a
// thread that is busy and has not come to wait for the person soon after (a window still
// loading its rows) is stopped at its next allocation, as a running report stops at its next
// step; what it had not committed is rolled back with its connection.
//
// What each procedure's thread allocates is counted against the session's share of the
// host's memory (memory_account.h), and under a limit of the address space its stack and its
// map of the database too: the window that would grow past it stops with a message, and no
// other user's window does.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/kits/preview/print_preview.h"
#include "platform/runtime/core/session_scope.h"
#include "platform/runtime/ui/live_user.h"
#include "platform/web/download_registry.h"
#include "platform/web/memory_account.h"
#include "platform/web/memory_budget.h"
#include "platform/web/menu_entry.h"
#include "platform/web/user_store.h"
#include "platform/web/windows_delta.h"

namespace krv::web {

// What the host does on each session thread when it starts and before it ends (sets USERID,
// COMPANYID, DATAPATH and the data folder; closes the files the thread opened), and once for
// the whole session: `signedIn` runs as the user signs in and returns what the session holds
// until it has ended (the user's presence in the company), dropped once its windows closed.
struct SessionHooks {
    std::function<void(const HostUser&)> start;
    std::function<void()> end;
    std::function<std::shared_ptr<void>(const HostUser&)> signedIn;
};

// What the page does with a file offered: downloads it, shows it in a new tab, or hands it
// to the browser's print dialog.
enum class OfferUse { Download, Read, Print };

// A file offered to the user since the session began, as the page fetches it once.
struct Offer {
    std::uint64_t number = 0;   // counts the session's offers from 1
    std::string id;             // of the download
    OfferUse use = OfferUse::Download;
    std::filesystem::file_time_type written{};   // when the file offered was written
    std::vector<std::string> dropped;            // the names of the earlier downloads that went to make room for it
};

// The latest help topic a window asked for: the page opens its help page once.
struct HelpShown {
    std::uint64_t number = 0;   // counts the session's help requests from 1
    std::string path;           // of the help page ("/page/help/IN_Locations.html")
};

// A report's pages shown in the previewer, waiting for one of its buttons. The page fetches
// only the picture of the page the person looks at, and each is drawn when first fetched.
struct PreviewState {
    preview::PreviewPictures pages;        // PNG files, one per page
    std::vector<std::string> buttons;      // the buttons' texts: print, PDF, e-mail, export
    std::uint64_t number = 0;              // counts the session's previews from 1
    bool working = false;                  // a button's work runs with the pages still shown
    // The windows open on the previewing thread when the pages came: a window it opens while
    // they are shown (a button's address window, its progress) stands over them.
    std::vector<int> windowsUnder;
    std::string title;  // which report: the caption of the menu entry running it
};

// What one session may hold.
struct SessionLimits {
    std::size_t windowsAtOnce = 8;  // procedures of the menu with their windows open at once
    // What it leaves on disk together: the copies of its downloads and its private folder's files.
    std::int64_t downloadBytes = DownloadRegistry::defaultBudget;
    MemoryBudget* memory = nullptr;  // the host's budget, which a procedure's thread must find room in
    // What each window takes beside what it allocates, counted in the session's share too:
    // under a limit of the address space, its thread's stack and its map of the database.
    std::size_t windowSpace = 0;
};

class WebSession {
public:
    // `hostFiles`: the host's own files (users, settings), never offered for download.
    WebSession(HostUser user, const std::vector<MenuEntry>& menu, SessionHooks hooks,
               std::vector<std::string> hostFiles = {}, SessionLimits limits = {});
    ~WebSession();  // NOLINT(bugprone-exception-escape): ends the session (see its definition)
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    const std::string& id() const { return id_; }       // the cookie's value
    const std::string& csrf() const { return csrf_; }   // the token every change must carry
    const HostUser& user() const { return user_; }
    ui::LiveUser& live() { return live_; }

    // Starts the menu's procedure `name` on a new thread of the session, beside the windows
    // open already; false when it is unknown, disabled or the session is ending, and false
    // with the reason in `refusal` when the session has its most windows open, the host is
    // past its memory budget, the session's windows hold its share of it, or the system gives
    // no thread.
    bool run(const std::string& name, std::string* refusal = nullptr);
    // The most the session's windows may hold of the host's memory together, in bytes.
    void setMemoryShare(std::int64_t bytes) { memoryAccount_->setCeiling(bytes); }
    std::int64_t memoryShare() const { return memoryAccount_->ceiling(); }
    std::int64_t memoryHeld() const { return memoryAccount_->bytes(); }  // by its windows now
    bool busy() const;  // some procedure's windows are open

    // Blocks until something changed after `seen` (or `timeoutMs` of real time passed) and
    // returns the state's number, which the next call passes as `seen`.
    std::uint64_t waitForChange(std::uint64_t seen, int timeoutMs);
    // The session's state for the page: menu, downloads, windows, dialog, preview, as JSON.
    // `seen`: the number of the state the page has; when it is the one answered last, the
    // windows carry only what changed since ("partial": true, see windows_delta.h).
    std::string stateJson(std::optional<std::uint64_t> seen = std::nullopt);

    // The previewer's buttons: "print", "pdf", "email", "export", "close". False while the
    // work of a button pressed before still runs.
    bool answerPreview(const std::string& button);
    std::optional<PreviewState> preview() const;

    // Lists the native file `path`, produced for this session, among the files its user may
    // download, under `suggestedName` (the file's own name when blank). The session thread's
    // ui::offerFile comes here (ui::offerToRead and ui::offerToPrint with their `use`). The
    // download's id, or nothing with `error` set.
    std::optional<std::string> offerDownload(const std::string& path, const std::string& suggestedName = {},
                                             std::string* error = nullptr, OfferUse use = OfferUse::Download);
    const DownloadRegistry& downloads() const { return downloads_; }
    // The file image control `control` of open window `window` shows (module form); empty
    // when there is no such control.
    std::string imageFile(int window, int control) const;

    // The waiting file dialog answered with a plain file name (Windows-1252) of the session's
    // private folder, under the company's data folder: a file to save, which the page
    // downloads under that name once the procedure has written it; or a file to open, which
    // the page uploaded there first (`content`). False with `error` when the dialog is of the
    // other kind, the folder cannot be made or the upload cannot be written.
    bool answerSave(const std::string& name, std::string& error);
    bool answerUpload(const std::string& name, const std::string& content, std::string& error);
    // Whether a file dialog waits for a file to open; false with the reason in `error`.
    bool awaitsUpload(std::string& error) { return fileDialogWaiting(false, error); }
    // The session's one place for an upload in flight, held until the upload is answered (or
    // its connection goes); empty while another upload holds it.
    std::shared_ptr<void> takeUploadPlace();
    // The private folder in the module's form; it goes when the session ends.
    const std::string& privateFolder() const { return privateFolder_; }

    void touch();                        // the user did something: the session stays alive
    std::int64_t lastSeen() const;       // counter milliseconds of the latest touch
    void leave();                        // the page was closed: end soon unless it comes back
    // Shows what the runtime tells the person while one of the session's threads works (a
    // re-index under way, a wait behind another station's), until that thread next waits for
    // the person.
    void tell(std::string_view text);
    bool left() const;
    // Cancels every window and stops the threads; `promptly` (the host stopping): a thread
    // still busy a moment later, that has not come to wait for the person, is stopped at its
    // next allocation.
    void end(bool promptly = false);

    // The session whose thread is the calling one; nullptr elsewhere.
    static WebSession* current();
    // Shows a report's pages on the calling session thread until Print or Close is pressed.
    // PDF, e-mail and export do their work through the arguments' `whileShown` and the pages
    // stay shown; without it they close the preview and set their flag. The page shows one
    // preview at a time: a second thread's waits until the first is answered.
    long showPreview(const preview::PreviewPictures& pngFiles, const preview::PreviewArguments& arguments,
                     preview::PreviewFlags& flags);

private:
    struct WindowThread {
        const MenuEntry* entry = nullptr;
        bool done = false;
        std::thread thread;
        std::shared_ptr<MemoryAccount> memory;  // what it allocates, within the session's
        std::shared_ptr<void> space;            // its windowSpace in that account, until joined
        std::atomic<std::uint64_t> waits{0};    // the times it began to wait for the person
    };

    void work(WindowThread& thread);  // the body of a procedure's thread
    void attachThread();              // points the calling thread's desktop at the session
    void detachThread();
    void changed();   // bumps the session's own part of the state
    void cancelWindows(bool promptly);
    // Stops the threads that have not begun to wait for the person since `waits` were counted.
    void stopBusyThreads(const std::vector<std::pair<WindowThread*, std::uint64_t>>& waits);
    void offerSavedFiles();   // on the session thread, when it waits for the person
    void forgetNotice();      // likewise: the work the notice told of is over
    void showHelpAsked();     // likewise: the help topic a window asked for goes to the page
    // The waiting file dialog, when it saves (`save`) or opens as asked.
    bool fileDialogWaiting(bool save, std::string& error);
    bool makePrivateFolder(std::string& error);
    bool running() const;

    std::string id_, csrf_;
    HostUser user_;
    SessionScope scope_;
    const std::vector<MenuEntry>& menu_;
    SessionHooks hooks_;
    ui::LiveUser live_;
    std::string privateFolder_;
    DownloadRegistry downloads_;  // counts the private folder's files in its budget
    std::vector<Offer> offers_;
    std::vector<std::pair<std::string, std::string>> pendingSaves_;   // native path, name
    std::shared_ptr<std::atomic<int>> uploadsInFlight_ = std::make_shared<std::atomic<int>>(0);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::uint64_t own_ = 0;                      // changes the live user does not publish
    std::size_t windowsAtOnce_;
    MemoryBudget* memory_;
    std::size_t windowSpace_;
    std::shared_ptr<MemoryAccount> memoryAccount_ = MemoryAccount::open();
    std::list<WindowThread> threads_;            // the procedures started, until joined
    std::string failure_;                        // why the latest procedure stopped short
    std::string notice_;                         // what the runtime tells while a thread works
    bool ending_ = false;
    std::optional<PreviewState> preview_;
    std::uint64_t previewsShown_ = 0;
    std::optional<HelpShown> help_;
    WindowsDelta sentWindows_;
    std::optional<std::string> previewAnswer_;
    std::int64_t lastSeen_ = 0;
    bool left_ = false;
    std::shared_ptr<void> signedIn_;  // what hooks_.signedIn gave, until the session has ended
};

}  // namespace krv::web
