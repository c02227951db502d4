#include "platform/kits/preview/print_preview.h"

#include <cstdio>
#include <filesystem>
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

}  // namespace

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
    for (const std::string& name : arguments.pages) {
        metafile::Metafile page;
        std::string error;
        char leaf[32];
        std::snprintf(leaf, sizeof leaf, "/page%05zu.png", pictures.size() + 1);
        std::string png = folder->string() + leaf;
        if (!metafile::readMetafile(nativePath(name), page, error) ||
            !metafile::renderPagePng(page, kPreviewDpi, png, error)) {
            setErrorText(errors::fileSystemError, "A page cannot be shown: " + error, name);
            continue;
        }
        pictures.push_back(png);
    }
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
