// One document of the page library: a cairo PDF surface that streams each page
// into a temporary file as it is made, so that a document of any length holds no
// more than its current page in memory; writing the document moves that file to
// its name.
#pragma once

#include <cairo-pdf.h>
#include <cairo.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kits/pdf/page_image.h"
#include "platform/kits/pdf/pdf_sdk_types.h"

namespace krv::pdf {

struct PageOptions {
    PdfAnnotationInfo annotations;
    std::int32_t compressText = 1;
    std::int32_t ascii = 0;
    std::int32_t colourCompression = 0;
    std::int32_t jpegQuality = 75;
    std::int32_t indexedCompression = 0;
    std::int32_t monochromeCompression = 0;
    std::int32_t linkAnalyzer = 0;
    std::int32_t embedAllow = 1;
    std::int32_t embedForce = 0;
    std::vector<std::pair<std::string, std::int32_t>> embeddedFonts;
    // Title, subject, author, keywords and creator (kInfoTitle ..), in UTF-8; unset ones are left out.
    std::array<std::optional<std::string>, 5> information;
};

class PageDocument {
public:
    PageDocument() = default;
    ~PageDocument();
    PageDocument(const PageDocument&) = delete;
    PageDocument& operator=(const PageDocument&) = delete;

    PageOptions options;
    std::vector<PdfHandle> images;  // every image handle the document gave out
    std::vector<PdfHandle> pages;   // the handle of its open page, the only one still good
    // The last file loaded while counting its images, kept for the call that
    // asks for the handles.
    std::string pendingName;
    std::shared_ptr<PageImage> pendingImage;

    // Starts a page (ending an open one). Returns the page's number from 1, or
    // a negative code.
    std::int32_t addPage(double width, double height);
    std::int32_t placeImage(std::int32_t page, const PageImage& image, double x, double y, double w, double h);
    std::int32_t endPage(std::int32_t page);
    std::int32_t write(const std::filesystem::path& path);

private:
    static cairo_status_t stream(void* closure, const unsigned char* data, unsigned int length);
    void dropOutput();

    std::FILE* output_ = nullptr;
    std::filesystem::path outputPath_;  // the temporary file the pages stream into
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    metafile::PageFonts fonts_;  // every page's, so that each face is made once
    std::int32_t pageCount_ = 0;
    bool pageOpen_ = false;
    bool written_ = false;
    double pageHeight_ = 0;
};

}  // namespace krv::pdf
