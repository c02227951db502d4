// The reason for the last failed call of the PDF engine on this thread, for logs
// and test diagnostics. Messages never hold passwords.
#pragma once

#include <cstdint>
#include <string>

namespace krv::pdf {

const std::string& pdfLastErrorText();

// Records the reason and returns code, so that calls can end with
// `return pdfFail(kPdfErrorFileRead, "...")`.
std::int32_t pdfFail(std::int32_t code, std::string text);

}  // namespace krv::pdf
