// A picture loaded for the page library: a page file, kept parsed and played
// wherever it is placed, or a PNG, JPEG or BMP file as an image surface.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/report/metafile/metafile_reader.h"
#include "platform/runtime/report/metafile/page_fonts.h"

namespace krv::pdf {

class PageImage {
public:
    PageImage(cairo_surface_t* surface, double width, double height)
        : surface_(surface), width_(width), height_(height) {}
    explicit PageImage(metafile::Metafile page)
        : page_(std::move(page)), width_(page_.widthInches() * 72), height_(page_.heightInches() * 72) {}
    ~PageImage() {
        if (surface_) cairo_surface_destroy(surface_);
    }
    PageImage(const PageImage&) = delete;
    PageImage& operator=(const PageImage&) = delete;

    // Draws the picture at its natural size with its top-left corner at the origin; a page
    // file's texts are set in `fonts`, which pages drawn one after another share.
    void draw(cairo_t* cr, metafile::PageFonts& fonts) const;
    void draw(cairo_t* cr) const;
    // Natural size: a page file's page in points; a picture's pixels.
    double width() const { return width_; }
    double height() const { return height_; }

private:
    cairo_surface_t* surface_ = nullptr;  // a picture
    metafile::Metafile page_;             // or a page file
    double width_;
    double height_;
};

// Loads the file, recognised by its content. Returns nullptr with a message in
// error when the file is missing, unreadable or of no known kind.
std::shared_ptr<PageImage> loadPageImage(const std::filesystem::path& path, std::string& error);
// The same for a file's bytes already read; the message names no file.
std::shared_ptr<PageImage> decodePageImage(std::vector<std::uint8_t> bytes, std::string& error);

}  // namespace krv::pdf
