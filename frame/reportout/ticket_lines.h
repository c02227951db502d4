#pragma once
// The rows a listing of tickets prints, built the same way wherever tickets are listed (the
// proof listing of unposted tickets, the history of posted ones): a plain line with where
// it goes, an assembly's own row, each component under it, and the ticket's number,
// description and date beside the ticket's first row.
//
//     forEachPlainLine(INT.TicketID, [&] { print(plainTicketLine(INTD.Quantity)); });
//     forEachAssembly(INT.TicketID, [&] {
//         print(assemblyTicketLine());
//         forEachComponent(INAH.RecordID, [&] { print(componentTicketLine(INTD.ExtQuantity)); });
//     });
#include <optional>
#include <string>

#include "platform/runtime/core/decimal.h"

namespace krv {

struct TicketLine {
    std::string item = {};
    std::string locationFrom = {};
    std::string areaFrom = {};
    std::string destination = {};  // at most 50 characters
    Decimal quantity = {};
    std::optional<Decimal> price = {};  // none on an assembly's own row
};

// The plain line in INTD, `quantity` being the one the listing shows: it goes to a location,
// a job, equipment or an account ("Location: MAIN A1"); a type none of these has no
// destination.
TicketLine plainTicketLine(const Decimal& quantity);
// The assembly in INAH: its item, "Components" "Below", and where it is assembled.
TicketLine assemblyTicketLine();
// The component in INTD of the assembly in INAH: its item indented by three blanks within
// the id's 15 characters, "Asmbly at Loc: " and where the assembly is made.
TicketLine componentTicketLine(const Decimal& quantity);

// The export cells of the ticket in INT beside its first row (number, description, date),
// or three empty cells beside every further row.
std::string ticketExportCells(bool firstRow);

}  // namespace krv
