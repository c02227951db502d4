#include "suite/filled_part.h"

#include <vector>

#include "platform/runtime/core/thread_error.h"
#include "records/in_as_hd.h"
#include "records/in_ticket.h"
#include "records/in_tk_det.h"
#include "records/vocabularies.h"

namespace krv::suite {

namespace {

// The fill status the ticket form gives a ticket with none, some or every line filled.
constexpr std::uint8_t noneFilled = 1;
constexpr std::uint8_t allFilled = 3;

// A ticket's lines or assemblies: how many, and the ids of those not tagged as filled.
struct FillUnits {
    int count = 0;
    std::vector<std::uint32_t> unfilled;
};

int readLines(std::uint32_t ticketId, FillUnits& units) {
    INTkDet.clear();
    INTD.TicketID = ticketId;
    if (int code = INTkDet.set(INTkDetRecord::KeyTicketID)) return code;
    int read = 0;
    while ((read = INTkDet.next()) == 0 && INTD.TicketID == ticketId) {
        ++units.count;
        if (INTD.Filled == 0) units.unfilled.push_back(INTD.DetailID);
    }
    return read == errors::recordNotAvailable ? 0 : read;
}

int readAssemblies(std::uint32_t ticketId, FillUnits& units) {
    INAsHd.clear();
    INAH.TicketID = ticketId;
    if (int code = INAsHd.set(INAsHdRecord::KeyTicketID)) return code;
    int read = 0;
    while ((read = INAsHd.next()) == 0 && INAH.TicketID == ticketId) {
        ++units.count;
        if (INAH.Filled == 0) units.unfilled.push_back(INAH.RecordID);
    }
    return read == errors::recordNotAvailable ? 0 : read;
}

FilledPart failed(int code, const char* operation) { return {code, operation, FilledShare::Nothing, 0}; }

// Moves the unfilled lines (or assemblies, with their component lines, which follow their
// header) of the ticket in INT to a copy of it that has none filled; INT is read again.
FilledPart moveUnfilled(const FillUnits& units, bool assemblies) {
    const std::uint32_t ticketId = INT.TicketID;
    INT.TicketID = 0;  // numbered anew
    INT.Status = noneFilled;
    if (int code = INTicket.add()) return failed(code, " Inserting INTicket");
    const std::uint32_t rest = INT.TicketID;
    for (std::uint32_t id : units.unfilled) {
        if (assemblies) {
            INAsHd.clear();
            INAH.RecordID = id;
            if (int code = INAsHd.get(INAsHdRecord::KeyRecordID)) return failed(code, " Reading INAsHd");
            INAH.TicketID = rest;
            if (int code = INAsHd.put()) return failed(code, " Saving INAsHd");
        } else {
            INTkDet.clear();
            INTD.DetailID = id;
            if (int code = INTkDet.get(INTkDetRecord::KeyDetailID)) return failed(code, " Reading INTkDet");
            INTD.TicketID = rest;
            if (int code = INTkDet.put()) return failed(code, " Saving INTkDet");
        }
    }
    INTicket.clear();
    INT.TicketID = ticketId;
    if (int code = INTicket.get(INTicketRecord::KeyTicketID)) return failed(code, " Reading INTicket");
    INT.Status = allFilled;
    return {0, {}, FilledShare::Part, static_cast<int>(units.unfilled.size())};
}

}  // namespace

FilledPart setAsideUnfilled() {
    const bool assemblies = holds(INT.Type, TicketType::Assembly);
    if (!assemblies && !holds(INT.Type, TicketType::Pick)) return {};
    const INTicketRecord ticket = INT;
    FillUnits units;
    if (int code = assemblies ? readAssemblies(ticket.TicketID, units) : readLines(ticket.TicketID, units))
        return failed(code, assemblies ? " Reading INAsHd" : " Reading INTkDet");
    INT = ticket;
    if (units.unfilled.empty()) return {};
    if (static_cast<int>(units.unfilled.size()) == units.count) return {0, {}, FilledShare::Nothing, 0};
    return moveUnfilled(units, assemblies);
}

}  // namespace krv::suite
