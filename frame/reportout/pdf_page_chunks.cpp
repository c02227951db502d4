#include "frame/reportout/pdf_page_chunks.h"

#include <sched.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <system_error>

#include "frame/reportout/pdf_temp_files.h"
#include "platform/kits/pdf/pdf_error.h"
#include "platform/kits/pdf/pdf_join.h"
#include "platform/kits/pdf/pdf_temp_folder.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/thread_error.h"

namespace krv {

namespace {

// A chunk repeats the font subsets of its pages and costs a document of its own: fewer
// pages than this are not worth one. More than the most would hold a thread's last chunk
// up while the others have nothing left to draw.
constexpr std::size_t kChunkPagesLeast = 25;
constexpr std::size_t kChunkPagesMost = 200;
// Chunks per thread, so that a thread slowed by other work leaves its share to the rest.
constexpr std::size_t kChunksPerThread = 2;
// Documents drawn at once each hold their own fonts and state: a large machine does not
// get more of them than this.
constexpr std::size_t kThreadsMost = 8;

std::size_t drawingThreads() {
    cpu_set_t set;
    const std::size_t usable = sched_getaffinity(0, sizeof set, &set) == 0
                                   ? static_cast<std::size_t>(CPU_COUNT(&set))
                                   : std::max(1U, std::thread::hardware_concurrency());
    return std::min(usable, kThreadsMost);
}

}  // namespace

ReportPage addReportPage(PdfDocument& document, const PdfPageEntry& entry) {
    if (document.AddImage(entry.FILENAME) != pdfOk) return ReportPage::Unread;
    const bool exchanged = entry.ISLANDSCAPE == 1;
    bool added = false;
    for (std::int32_t n = 1; n <= document.ImageCount(); ++n) {
        // A page that cannot be made (a page file without a usable size) draws nothing.
        if (document.NewPage(entry.ISLANDSCAPE, unitsPoints, entry.PWIDTH, entry.PHEIGHT, entry.MWIDTH,
                             entry.MHEIGHT) != pdfOk) {
            continue;
        }
        document.PlaceImage(n, 0, 0, exchanged ? entry.PHEIGHT : entry.PWIDTH,
                            exchanged ? entry.PWIDTH : entry.PHEIGHT);
        document.EndPage();
        added = true;
    }
    return added ? ReportPage::Added : ReportPage::NoSize;
}

bool PdfPageChunks::worthIt(std::size_t pages) { return pages >= 2 * kChunkPagesLeast && drawingThreads() > 1; }

PdfPageChunks::PdfPageChunks(const PdfPageList& pages, SetUp setUp) : pages_(pages), setUp_(std::move(setUp)) {
    const std::size_t threadsAtMost = drawingThreads();
    const std::size_t chunksWanted = threadsAtMost * kChunksPerThread;
    const std::size_t pageCount = pages_.records();
    const std::size_t share = (pageCount + chunksWanted - 1) / chunksWanted;
    const std::size_t chunkPages = std::clamp(share, kChunkPagesLeast, kChunkPagesMost);
    for (std::size_t first = 0; first < pageCount; first += chunkPages) {
        Chunk& chunk = chunks_.emplace_back();
        chunk.first = first;
        chunk.end = std::min(first + chunkPages, pageCount);
    }
    const std::size_t threads = std::min(threadsAtMost, chunks_.size());
    try {
        while (threads_.size() < threads) threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
        // Fewer threads draw the same chunks; none at all leaves them undrawn, which the
        // join reports.
    }
}

PdfPageChunks::~PdfPageChunks() {
    stopping_ = true;
    for (std::thread& thread : threads_)
        if (thread.joinable()) thread.join();
    for (const Chunk& chunk : chunks_) {
        std::error_code ignored;  // a chunk file already gone needs no removing
        if (!chunk.file.empty()) std::filesystem::remove(chunk.file, ignored);
    }
}

void PdfPageChunks::work() {
    const std::shared_ptr<void> inForce = handover_.putInForce();
    for (std::size_t n = nextChunk_++; n < chunks_.size() && !stopping_ && chunks_[n].first < failedFrom_;
         n = nextChunk_++) {
        try {
            draw(chunks_[n]);
        } catch (...) {  // for the owner, at the join; the other threads stop
            chunks_[n].thrown = std::current_exception();
            stopping_ = true;
        }
    }
    {
        std::lock_guard lock(mutex_);
        ++threadsDone_;
    }
    progressed_.notify_all();
}

void PdfPageChunks::draw(Chunk& chunk) {
    // The file cannot be written: the chunks past the failure need not be drawn, but those
    // before it are, since one of them may fail at an earlier page.
    const auto fail = [&](std::int32_t code, std::string reason, std::size_t at) {
        chunk.failed = true;
        chunk.code = code;
        chunk.reason = std::move(reason);
        std::size_t lowest = failedFrom_;
        while (at < lowest && !failedFrom_.compare_exchange_weak(lowest, at)) {}
    };
    const std::vector<PdfPageEntry> entries = pages_.window(chunk.first, chunk.end - chunk.first);
    if (entries.size() != chunk.end - chunk.first) return fail(pdf::kPdfErrorFileRead, threadError().text, chunk.first);
    PdfDocument document;
    if (document.Create() != pdfOk) return fail(document.LastError(), pdf::pdfLastErrorText(), chunk.first);
    setUp_(document);
    bool drawn = false;
    for (std::size_t n = 0; n < entries.size(); ++n) {
        if (stopping_ || chunk.first + n >= failedFrom_) return;
        const ReportPage page = addReportPage(document, entries[n]);
        if (page == ReportPage::Unread) {
            chunk.unreadPage = chunk.first + n + 1;
            return fail(pdf::kPdfErrorFileRead, pdf::pdfLastErrorText(), chunk.first + n);
        }
        drawn = page == ReportPage::Added || drawn;
        {
            std::lock_guard lock(mutex_);
            ++pagesDone_;
        }
        progressed_.notify_all();
    }
    chunk.complete = true;
    if (!drawn) return;  // the join leaves the chunk out, as one document leaves such pages out
    std::string error;
    std::optional<std::filesystem::path> file = pdf::PdfTempFolder::forThisRun().createFile(".pdf", error);
    if (!file) return fail(pdf::kPdfErrorFileWrite, error, chunk.first);
    chunk.file = *file;
    if (document.Write(false, 0, -1, modulePath(chunk.file.string())) != pdfOk) {
        fail(document.LastError(), pdf::pdfLastErrorText(), chunk.first);
    }
}

bool PdfPageChunks::waitForPages(std::chrono::milliseconds longest) {
    std::unique_lock lock(mutex_);
    const std::size_t seen = pagesDone_;
    progressed_.wait_for(lock, longest, [&] { return pagesDone_ != seen || threadsDone_ == threads_.size(); });
    return threadsDone_ == threads_.size();
}

std::uint8_t PdfPageChunks::join(const std::string& target) {
    for (std::thread& thread : threads_)
        if (thread.joinable()) thread.join();
    for (const Chunk& chunk : chunks_)
        if (chunk.thrown) std::rethrow_exception(chunk.thrown);
    for (const Chunk& chunk : chunks_) {
        if (chunk.failed) {
            unreadPage_ = chunk.unreadPage;
            pdf::pdfFail(chunk.code, chunk.reason);
            return pdfFailed;
        }
    }
    std::vector<std::filesystem::path> files;
    for (const Chunk& chunk : chunks_) {
        if (!chunk.complete) {
            pdf::pdfFail(pdf::kPdfErrorState, "the pages were not all drawn");
            return pdfFailed;
        }
        if (!chunk.file.empty()) files.push_back(chunk.file);
    }
    if (files.empty()) {
        pdf::pdfFail(pdf::kPdfErrorState, "the document has no pages");
        return pdfFailed;
    }
    return joinChunkFiles(files, target);
}

std::uint8_t joinChunkFiles(const std::vector<std::filesystem::path>& files, const std::string& target) {
    if (pdf::joinPdfFiles(files, nativePath(target)) == pdf::kPdfOk) return pdfOk;
    // Files the joiner does not read (a cairo of another version may write them so) are
    // merged as batches are, more slowly; damaged ones fail there too.
    PdfTempFiles batches;
    batches.Start(0);
    for (const std::filesystem::path& file : files)
        if (batches.AddFile(modulePath(file.string())) != 0) return pdfFailed;
    const bool merged = batches.Merge(target) == 0;
    batches.Finish(0);
    return merged ? pdfOk : pdfFailed;
}

}  // namespace krv
