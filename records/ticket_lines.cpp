/*
 * Classifies a ticket line from its Type and AssemblyID, then derives from that kind the letter
 * that holds its lot and the quantities it moves and commits.
 */
#include "records/ticket_lines.h"

#include "records/vocabularies.h"

namespace krv {

LineKind lineKind(const INTkDetRecord& line) {
    if (holds(line.Type, AdjustmentType::Add)) return LineKind::Addition;
    if (holds(line.Type, AdjustmentType::Remove)) return LineKind::Removal;
    // Adjustment types are checked first, so an Add or Remove line stays an adjustment even with a
    // nonzero AssemblyID.
    return line.AssemblyID != 0u ? LineKind::Component : LineKind::Pick;
}

bool lineCommits(LineKind kind) { return kind == LineKind::Pick || kind == LineKind::Component; }

char holdLetter(LineKind kind) {
    return letter(kind == LineKind::Component ? LotHold::ComponentLine : LotHold::TicketLine);
}

Decimal movedQuantity(const INTkDetRecord& line) {
    return lineKind(line) == LineKind::Component ? line.ExtQuantity : line.Quantity;
}

Decimal committedQuantity(const INTkDetRecord& line) {
    return lineCommits(lineKind(line)) ? movedQuantity(line) : Decimal(0);
}

}  // namespace krv
