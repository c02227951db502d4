// The pages of an output file drawn on several threads: the page list is cut into
// page-ordered chunks, the next free thread reads the next chunk's entries from the list
// (only those: the list itself stays in its file) and draws them into a page document of
// its own (its own cairo surface and fonts) and writes it to a temporary file, and the
// chunk files are joined into one file, pages in order. The thread that owns the object
// (the status window's) looks in on the progress between its events, and may stop it;
// the chunk files go with the object, however it ends. The drawing threads carry what the
// owner hands on (thread_handover.h); an exception one of them meets (memory past the owner's
// share, say) stops the drawing and is thrown again by the join.
//
//     PdfPageChunks chunks(pages, [&](PdfDocument& document) { /* options, information */ });
//     while (!chunks.waitForPages(std::chrono::milliseconds(50))) showProgress(chunks.pagesDone());
//     if (chunks.join(target) != pdfOk) log(pdf::pdfLastErrorText());
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "frame/reportout/pdf_document.h"
#include "frame/reportout/pdf_page_list.h"
#include "frame/reportout/pdf_report_writer.h"
#include "platform/runtime/core/thread_handover.h"

namespace krv {

// What adding one report page made of it.
enum class ReportPage {
    Added,
    NoSize,  // the page file read, but without a usable size: no page is made of it
    Unread,  // the page file could not be read as a page: gone, unreadable or damaged
};
// Adds the page of `entry` to `document`: the page file as one image over the whole page.
// Unread leaves the reason for pdf::pdfLastErrorText().
ReportPage addReportPage(PdfDocument& document, const PdfPageEntry& entry);

// Joins the PDF files into `target` (a module name), pages in order: through the page
// library's joiner (pdf_join.h) or, for files it does not read, through the merge that
// joins batches. pdfOk, or pdfFailed with the reason for pdf::pdfLastErrorText().
std::uint8_t joinChunkFiles(const std::vector<std::filesystem::path>& files, const std::string& target);

class PdfPageChunks {
public:
    // Gives a new page document its options and document information.
    using SetUp = std::function<void(PdfDocument&)>;

    // Whether a page list of this length is drawn sooner in chunks than in one document.
    static bool worthIt(std::size_t pages);

    // Starts drawing at once, on as many threads as this process may use (eight at most).
    // The pages are read from `pages`: it must stay as it is while the object lives.
    PdfPageChunks(const PdfPageList& pages, SetUp setUp);
    // Stops the threads (each after the page it is on) and removes the chunk files.
    ~PdfPageChunks();
    PdfPageChunks(const PdfPageChunks&) = delete;
    PdfPageChunks& operator=(const PdfPageChunks&) = delete;

    std::size_t pagesDone() const { return pagesDone_.load(); }
    // Waits until another page is done or `longest` has passed; true once every chunk is
    // written (or has failed).
    bool waitForPages(std::chrono::milliseconds longest);
    // Once every chunk is written: joins them into `target` (a module name). pdfOk, or
    // pdfFailed when a chunk or the join failed, with the first failure's reason
    // recorded for pdf::pdfLastErrorText() on this thread and nothing left at `target`.
    // An exception a drawing thread met is thrown here.
    std::uint8_t join(const std::string& target);
    // After a failed join: the position in the page list (from 1) of the page whose file
    // could not be read, 0 when the failure was another.
    std::size_t unreadPage() const { return unreadPage_; }

private:
    struct Chunk {
        std::size_t first = 0, end = 0;  // pages [first, end)
        bool complete = false;           // every page drawn
        std::filesystem::path file;      // written; empty: no page could be drawn
        bool failed = false;
        std::int32_t code = 0;
        std::string reason;
        std::size_t unreadPage = 0;  // of the page list, from 1
        std::exception_ptr thrown;   // met while drawing it
    };

    void work();
    void draw(Chunk& chunk);

    const PdfPageList& pages_;
    const SetUp setUp_;
    const ThreadHandover handover_;  // taken from the owner before the threads start
    std::vector<Chunk> chunks_;
    std::atomic<std::size_t> nextChunk_{0};
    std::atomic<std::size_t> pagesDone_{0};
    std::atomic<bool> stopping_{false};
    // The lowest position in the page list (from 0) at which a chunk failed: the chunks past it
    // stop, those before it go on, so that the failure named is the report's first.
    std::atomic<std::size_t> failedFrom_{SIZE_MAX};
    std::mutex mutex_;
    std::condition_variable progressed_;
    std::size_t threadsDone_ = 0;  // guarded by mutex_
    std::vector<std::thread> threads_;
    std::size_t unreadPage_ = 0;
};

}  // namespace krv
