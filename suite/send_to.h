#pragma once
// What SendTo_Window (krvdata.h) did last: the list's header and rows, as shown, went to a
// new tab-separated file in the temporary folder, and the window's send-to group was kept.
// A person in a browser is offered the file as a download named after the list's header.
#include <cstdint>
#include <string>

#include "suite/krvdata.h"

namespace krv::suite {

struct SentList {
    std::string file;          // native path; empty when nothing was sent yet
    std::string module;        // the calling module named by the group's handle
    SendToGroup group;
    std::int32_t groupSize = 0;
    std::int32_t groupType = 0;
};

// The last list sent in this process.
SentList lastSentList();
// The name a list sent under `header` is offered as: the header without the signs file names
// cannot hold, with ".tsv" ("List.tsv" for a blank header).
std::string sentFileName(const std::string& header);

}  // namespace krv::suite
