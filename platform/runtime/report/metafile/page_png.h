// Renders a page to a bitmap or a PNG file, for the previewer.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

#include "platform/runtime/report/metafile/metafile_reader.h"

namespace krv::metafile {

// A white page drawn at dpi pixels per inch; the caller destroys the surface.
// Returns nullptr (with a message in error) when the size is out of range.
cairo_surface_t* renderPage(const Metafile& page, double dpi, std::string& error);

bool renderPagePng(const Metafile& page, double dpi, const std::filesystem::path& png, std::string& error);

}  // namespace krv::metafile
