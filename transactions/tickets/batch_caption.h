#pragma once
// The caption of a ticket's forms, which name the batch in INB after the request's caption:
// "Adding a Pick Ticket in Batch (3) Trucks".
#include <string>

#include "platform/classlib/levels.h"

namespace krv {

// `caption` followed by the batch, for an insert, a change or a view; any other request
// keeps `caption` alone.
std::string captionInBatch(const std::string& caption, Request request);

}  // namespace krv
