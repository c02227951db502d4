/*
 * Keeps one message per thread: pdfFail replaces it and pdfLastErrorText returns it.
 */
#include "platform/kits/pdf/pdf_error.h"

namespace krv::pdf {

namespace {
thread_local std::string lastError;
}

const std::string& pdfLastErrorText() { return lastError; }

std::int32_t pdfFail(std::int32_t code, std::string text) {
    lastError = std::move(text);
    return code;
}

}  // namespace krv::pdf
