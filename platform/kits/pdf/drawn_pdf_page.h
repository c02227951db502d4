// A one-page PDF drawn with cairo, for what is placed on a document's pages as a form.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace krv::pdf {

// The page of width by height points with what draw puts on it; an empty result with a
// message in error ("cannot draw " what ...) when cairo fails.
std::vector<std::uint8_t> drawPdfPage(double width, double height, const std::function<void(cairo_t*)>& draw,
                                      const std::string& what, std::string& error);

}  // namespace krv::pdf
