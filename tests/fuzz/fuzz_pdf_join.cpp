// PDF files joined without being decoded: read through their cross-reference table, page
// tree and object syntax. Whatever the joiner writes, it must be able to join again.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/kits/pdf/pdf_join.h"
#include "platform/kits/pdf/pdf_sdk_types.h"
#include "platform/runtime/core/temp_folder.h"
#include "tests/fuzz/fuzz_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static krv::TempFolder folder{"krv-fuzz-join"};
    const std::filesystem::path input = folder.path() / "input.pdf";
    const std::filesystem::path joined = folder.path() / "joined.pdf";
    const std::filesystem::path again = folder.path() / "again.pdf";
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (krv::pdf::joinPdfFiles({input, input}, joined) != krv::pdf::kPdfOk) return 0;
    if (krv::pdf::joinPdfFiles({joined}, again) != krv::pdf::kPdfOk) std::abort();
    return 0;
}
