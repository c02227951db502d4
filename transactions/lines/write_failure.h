#pragma once
// How a failed write of the ticket forms and their removals is shown: a write the rules
// refused (records/write_refusal.h) with its own sentence and title, any other failure with
// the runtime's error text followed by the operation (" Saving INTkDet", ...).
#include <string_view>

namespace krv {

void showWriteFailure(std::string_view operation);

}  // namespace krv
