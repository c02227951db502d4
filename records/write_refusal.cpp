#include "records/write_refusal.h"

#include "platform/runtime/core/thread_error.h"

namespace krv {
namespace {

struct Refusal {
    std::string title;
    std::string text;
};

Refusal& lastRefusal() {
    thread_local Refusal refusal;
    return refusal;
}

}  // namespace

int refuseWrite(std::string_view title, std::string_view text) {
    lastRefusal() = {std::string(title), std::string(text)};
    setErrorText(errors::recordChanged, text);
    return errors::recordChanged;
}

bool writeRefused() {
    const ThreadError& error = threadError();
    return error.code == errors::recordChanged && error.text == lastRefusal().text;
}

const std::string& refusalTitle() { return lastRefusal().title; }

bool refusedAsChanged() { return writeRefused() && refusalTitle() == changedRecordTitle; }

}  // namespace krv
