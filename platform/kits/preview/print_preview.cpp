#include "platform/kits/preview/print_preview.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>

#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/report/metafile/metafile_reader.h"
#include "platform/runtime/report/metafile/page_png.h"

namespace krv::preview {
namespace {

constexpr double kPreviewDpi = 96;

std::mutex previewMutex;
Previewer* currentPreviewer = nullptr;
PagePreviewer::Viewer currentViewer;

// The previews being shown, by their pictures' folder: the page files the pictures are drawn
// from, and the pictures asked for lately, each drawn once, by the first thread that asks.
struct PlannedPicture {
    std::once_flag drawn;
    std::string error;
    int inUse = 0;  // threads drawing or reading it, which keep its file
};
struct PlannedPreview {
    PreviewPictures pictures;
    SpooledRows pages;
    std::map<std::size_t, std::shared_ptr<PlannedPicture>> asked;  // by page number
    std::list<std::size_t> recent;                                 // the pages asked for, the latest first
    // Held shared while a picture is drawn; the preview's end waits for it before its folder goes.
    std::shared_ptr<std::shared_mutex> drawing = std::make_shared<std::shared_mutex>();
};
std::map<std::string, PlannedPreview> plannedPreviews;

// Removes the pictures of the pages asked for longest ago beyond the `picturesKept` latest,
// unless a thread still draws or reads them; one asked for again is drawn again.
void forgetOldPictures(PlannedPreview& preview) {
    auto page = preview.recent.begin();
    for (std::size_t kept = 0; page != preview.recent.end(); ++kept) {
        const auto asked = preview.asked.find(*page);
        if (kept < picturesKept || asked->second->inUse > 0) {
            ++page;
            continue;
        }
        std::error_code ignored;  // a picture that could not be drawn has no file
        std::filesystem::remove(preview.pictures[*page - 1], ignored);
        preview.asked.erase(asked);
        page = preview.recent.erase(page);
    }
}

// Plans the pictures of a preview being shown and forgets them when it ends, however it
// ends (a session ending unwinds through it): a picture still being drawn is finished before
// the pictures' folder goes, and none is drawn afterwards.
class PreviewPlan {
public:
    PreviewPlan(const PreviewPictures& pictures, const SpooledRows& pages) : folder_(pictures.folder()) {
        std::lock_guard lock(previewMutex);
        PlannedPreview& planned = plannedPreviews[folder_] = PlannedPreview{pictures, pages, {}, {}};
        drawing_ = planned.drawing;
    }
    ~PreviewPlan() {
        {
            std::lock_guard lock(previewMutex);
            plannedPreviews.erase(folder_);
        }
        std::unique_lock drawnAll(*drawing_);
    }
    PreviewPlan(const PreviewPlan&) = delete;
    PreviewPlan& operator=(const PreviewPlan&) = delete;

private:
    std::string folder_;
    std::shared_ptr<std::shared_mutex> drawing_;
};

bool draw(const std::string& page, const std::string& png, std::string& error) {
    metafile::Metafile metafile;
    return metafile::readMetafile(nativePath(page), metafile, error) &&
           metafile::renderPagePng(metafile, kPreviewDpi, png, error);
}

bool readPicture(const std::string& pngFile, std::string& png) {
    std::ifstream in(pngFile, std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.is_open() && !in.bad()) return true;
    setErrorText(errors::fileSystemError, "A page cannot be shown: its picture cannot be read", pngFile);
    return false;
}

}  // namespace

bool previewPicture(const std::string& pngFile, std::string* png) {
    std::shared_ptr<PlannedPicture> planned;
    std::string page;
    std::shared_lock<std::shared_mutex> drawing;
    {
        std::lock_guard lock(previewMutex);
        auto preview = plannedPreviews.find(std::filesystem::path(pngFile).parent_path().string());
        const std::size_t number = preview == plannedPreviews.end() ? 0 : preview->second.pictures.pageOf(pngFile);
        if (number != 0) {
            drawing = std::shared_lock(*preview->second.drawing);
            std::shared_ptr<PlannedPicture>& asked = preview->second.asked[number];
            if (!asked) asked = std::make_shared<PlannedPicture>();
            planned = asked;
            ++planned->inUse;
            std::list<std::size_t>& recent = preview->second.recent;
            recent.remove(number);
            recent.push_front(number);
            forgetOldPictures(preview->second);
            (void)preview->second.pages.read(number - 1, 1, [&](const std::string& name) { page = name; });
        }
    }
    if (!planned) return !png || readPicture(pngFile, *png);
    std::call_once(planned->drawn, [&] { draw(page, pngFile, planned->error); });
    bool shown = planned->error.empty();
    if (!shown) setErrorText(errors::fileSystemError, "A page cannot be shown: " + planned->error, page);
    if (shown && png) shown = readPicture(pngFile, *png);
    std::lock_guard lock(previewMutex);
    --planned->inUse;
    return shown;
}

void setPreviewViewer(PagePreviewer::Viewer viewer) {
    std::lock_guard lock(previewMutex);
    currentViewer = std::move(viewer);
}

long PagePreviewer::show(const PreviewArguments& arguments, PreviewFlags& flags) {
    PagePreviewer::Viewer viewer;
    {
        std::lock_guard lock(previewMutex);
        viewer = currentViewer;
    }
    if (!viewer) return 0;
    std::string folderError;
    std::optional<TempFolder> folder = TempFolder::create("krv-preview", folderError);
    if (!folder) {
        setErrorText(errors::fileSystemError, "The preview cannot be shown: " + folderError);
        return 0;
    }
    const PreviewPictures pictures(folder->string(), arguments.pages.size());
    const PreviewPlan plan(pictures, arguments.pages);
    if (!pictures.empty()) previewPicture(pictures.front());  // shown at once
    return viewer(pictures, arguments, flags);
}

Previewer& previewer() {
    static PagePreviewer pages;
    std::lock_guard lock(previewMutex);
    return currentPreviewer ? *currentPreviewer : pages;
}

void setPreviewer(Previewer* replacement) {
    std::lock_guard lock(previewMutex);
    currentPreviewer = replacement;
}

long PRINTPREVIEW(const PreviewArguments& arguments, PreviewFlags& flags) {
    return previewer().show(arguments, flags);
}

}  // namespace krv::preview
