// Page files scanned for markers by the PDF writer, which rewrites marked texts in place:
// whatever the bytes, a scan never changes a file's length, and recording every text
// (PARSEALL) changes nothing at all.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frame/reportout/wmf_marker_parser.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/temp_folder.h"
#include "tests/fuzz/fuzz_driver.h"

namespace {

// Reads the page file's bytes so they can be compared before and after each scan.
std::vector<char> contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// The folder is static and shared by every input. page.wmf is truncated and rewritten on each
// call.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static krv::TempFolder folder("krv-fuzz-marker-scan");
    const std::filesystem::path path = folder.path() / "page.wmf";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::string page = krv::modulePath(path.string());
    // The PARSEALL 1 scan runs first and must leave the file byte for byte unchanged. The scan
    // with 0 may rewrite texts, but must keep the file's length.
    for (std::uint8_t parseAll : {1, 0}) {
        krv::WmfMarkerParser parser;
        parser.PARSEALL = parseAll;
        // The same three marker rows are queued for both scans.
        parser.WMFMARKQ->add(krv::WmfMarkerRow{krv::markerWatermarkPage, 1, std::string_view("WM#")});
        parser.WMFMARKQ->add(krv::WmfMarkerRow{krv::markerBookmark, 1, std::string_view("B")});
        parser.WMFMARKQ->add(krv::WmfMarkerRow{krv::markerOutputName, 0, std::string_view("FN#")});
        const std::vector<char> before = contents(path);
        double width = 0, height = 0, left = 0, top = 0;
        (void)parser.WmfMarkerScan(page, 1, width, height, left, top);
        const std::vector<char> after = contents(path);
        if (after.size() != before.size() || (parseAll == 1 && after != before)) std::abort();
        std::int32_t type = 0, pageNumber = 0, user = 0;
        std::string text;
        double x = 0, y = 0;
        // Objects are numbered from 1 to ObjectCount. Fetching each one must return 0.
        for (std::int32_t n = 1; n <= parser.ObjectCount(); ++n) {
            if (parser.GetObject(n, type, pageNumber, text, user, x, y) != 0) std::abort();
        }
    }
    return 0;
}
