// Page files (placeable metafiles) read back by the previewer, the PDF engine and the
// tests: parsed, their texts read, and the page drawn at a low resolution.
#include <cairo.h>

#include <string>
#include <vector>

#include "platform/runtime/report/metafile/metafile_reader.h"
#include "platform/runtime/report/metafile/page_png.h"
#include "platform/runtime/report/metafile/page_text.h"
#include "tests/fuzz/fuzz_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    krv::metafile::Metafile page;
    std::string error;
    if (!krv::metafile::parseMetafile(std::vector<std::uint8_t>(data, data + size), page, error)) return 0;
    (void)krv::metafile::pageTextLines(page);
    if (cairo_surface_t* bitmap = krv::metafile::renderPage(page, 4, error)) cairo_surface_destroy(bitmap);
    return 0;
}
