#pragma once
// Reading one row to look at it without disturbing the thread's buffer of its file: the
// buffer gets back what it held, so a form's record stays as the user edited it.
//
//   bool posted = false;
//   int code = examineRow(INTicket, INT, INTicketRecord::KeyTicketID, [&] { INT.TicketID = id; },
//                         [&](const INTicketRecord& ticket) { posted = ticket.Posted != 0; return 0; });
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/file.h"

namespace krv {

// Reads the row that `prime` keys (by `key`) into `buffer` and returns what `examine` returns
// for it; a missing row is not examined (0). The read's code when it failed otherwise.
template <class Record, class Prime, class Examine>
int examineRow(File& file, Record& buffer, const KeyRef& key, Prime prime, Examine examine) {
    const Record before = buffer;
    file.clear();
    prime();
    const int found = file.get(key);
    int code = 0;
    if (found == 0) code = examine(static_cast<const Record&>(buffer));
    else if (found == errors::recordNotFound) clearError();
    else code = found;
    buffer = before;
    return code;
}

// True when the row `prime` keys exists; `code` receives a failed read's code.
template <class Record, class Prime>
bool rowOnFile(File& file, Record& buffer, const KeyRef& key, Prime prime, int& code) {
    bool found = false;
    code = examineRow(file, buffer, key, prime, [&](const Record&) {
        found = true;
        return 0;
    });
    return found;
}

}  // namespace krv
