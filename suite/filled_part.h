#pragma once
// What of a pick or assembly ticket posting takes: what was tagged as filled on the ticket
// form, a pick ticket's lines one by one and an assembly ticket's assemblies. The filled ones
// are posted; the others were not picked yet, so they stay unposted in the same batch under
// the same number, on a ticket of their own that later postings take once they are filled.
//
//   FilledPart part = setAsideUnfilled();
//   if (part.share == FilledShare::Nothing) ...  // the ticket waits as it is
//
// The ticket is the row read last into INT (left there, its fill status 3 when something was
// set aside); INTicket, INTkDet and INAsHd are open, inside the posting's write transaction.
#include <cstdint>
#include <string>

namespace krv::suite {

enum class FilledShare {
    Whole,    // everything is filled, or the ticket is no pick or assembly ticket
    Part,     // the unfilled lines or assemblies went to a ticket of their own
    Nothing,  // nothing is filled: the ticket was left as it is
};

struct FilledPart {
    int code = 0;           // the runtime code of a failed read or write
    std::string operation;  // what failed: " Saving INTkDet", ...
    FilledShare share = FilledShare::Whole;
    int setAside = 0;  // the lines or assemblies set aside
};

FilledPart setAsideUnfilled();

}  // namespace krv::suite
