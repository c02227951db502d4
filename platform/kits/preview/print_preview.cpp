#include "platform/kits/preview/print_preview.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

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

// The pictures of the previews being shown and the page file each is drawn from; a
// picture is drawn once, by the first thread that asks for it.
struct PlannedPicture {
    std::string page;
    std::shared_ptr<std::once_flag> drawn = std::make_shared<std::once_flag>();
    std::shared_ptr<std::string> error = std::make_shared<std::string>();
};
std::map<std::string, PlannedPicture> plannedPictures;

bool draw(const std::string& page, const std::string& png, std::string& error) {
    metafile::Metafile metafile;
    return metafile::readMetafile(nativePath(page), metafile, error) &&
           metafile::renderPagePng(metafile, kPreviewDpi, png, error);
}

}  // namespace

bool previewPicture(const std::string& pngFile) {
    PlannedPicture planned;
    {
        std::lock_guard lock(previewMutex);
        auto it = plannedPictures.find(pngFile);
        if (it == plannedPictures.end()) return true;
        planned = it->second;
    }
    std::call_once(*planned.drawn, [&] { draw(planned.page, pngFile, *planned.error); });
    if (!planned.error->empty()) {
        setErrorText(errors::fileSystemError, "A page cannot be shown: " + *planned.error, planned.page);
        return false;
    }
    return true;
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
    std::vector<std::string> pictures;
    {
        std::lock_guard lock(previewMutex);
        for (const std::string& name : arguments.pages) {
            char leaf[32];
            std::snprintf(leaf, sizeof leaf, "/page%05zu.png", pictures.size() + 1);
            pictures.push_back(folder->string() + leaf);
            plannedPictures[pictures.back()] = PlannedPicture{name};
        }
    }
    if (!pictures.empty()) previewPicture(pictures.front());  // shown at once
    long result = viewer(pictures, arguments, flags);
    {
        std::lock_guard lock(previewMutex);
        for (const std::string& picture : pictures) plannedPictures.erase(picture);
    }
    return result;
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
