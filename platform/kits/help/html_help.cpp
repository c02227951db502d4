/*
 * Help objects hold each window's help file and topic and, when asked, push a request into one
 * process-wide viewer. The viewer's list is read or drained under a mutex.
 */
#include "platform/kits/help/html_help.h"

#include <utility>

#include "platform/runtime/core/fixed_string.h"

namespace krv {

void HelpViewer::show(HelpRequest request) {
    std::lock_guard lock(mutex_);
    shown_.push_back(std::move(request));
}

std::vector<HelpRequest> HelpViewer::shown() const {
    std::lock_guard lock(mutex_);
    return shown_;
}

std::vector<HelpRequest> HelpViewer::take() {
    std::lock_guard lock(mutex_);
    // Swaps in an empty list, so each request is returned by exactly one take.
    return std::exchange(shown_, {});
}

HelpViewer& helpViewer() {
    static HelpViewer viewer;
    return viewer;
}

void tagHTMLHelp::init(std::string_view helpFile, long /*option*/) {
    helpFile_ = clip(helpFile);
    topic_.clear();
    // init also clears any earlier topic.
    active_ = true;
}

void tagHTMLHelp::setTopic(std::string_view topic) { topic_ = clip(topic); }

void tagHTMLHelp::showTopic() const {
    if (active_) helpViewer().show({helpFile_, topic_});
}

// The help file stays; a later init replaces it.
void tagHTMLHelp::kill() {
    active_ = false;
    topic_.clear();
}

}  // namespace krv
