#include "records/write_refusal.h"

#include <utility>

#include "platform/runtime/core/thread_error.h"

namespace krv {
namespace {

struct Refusal {
    std::string title;
    std::string text;
    bool removed = false;  // the record is gone, not changed
};

Refusal& lastRefusal() {
    thread_local Refusal refusal;
    return refusal;
}

thread_local std::uint64_t refusals = 0;

int refuse(Refusal refusal) {
    ++refusals;
    lastRefusal() = std::move(refusal);
    setErrorText(errors::recordChanged, lastRefusal().text);
    return errors::recordChanged;
}

}  // namespace

int refuseWrite(std::string_view title, std::string_view text) {
    return refuse({std::string(title), std::string(text)});
}

bool writeRefused() {
    const ThreadError& error = threadError();
    return error.code == errors::recordChanged && error.text == lastRefusal().text;
}

const std::string& refusalTitle() { return lastRefusal().title; }

bool refusedAsChanged() { return writeRefused() && refusalTitle() == changedRecordTitle; }

int refuseChangedRecord(std::string_view what) {
    return refuseWrite(changedRecordTitle,
                       "This " + std::string(what) +
                           " has been changed by another user since it was opened; nothing was saved.  Those "
                           "changes are now shown: press Ctrl+' in a field to recall what you typed there.");
}

int refuseRemovedRecord(std::string_view title, std::string_view text) {
    return refuse({std::string(title), std::string(text), true});
}

bool refusedAsRemoved() { return writeRefused() && lastRefusal().removed; }

std::uint64_t refusalsSet() { return refusals; }

}  // namespace krv
