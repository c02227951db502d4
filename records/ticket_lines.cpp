#include "records/ticket_lines.h"

namespace krv {

LineKind lineKind(const INTkDetRecord& line) {
    if (line.Type == "Add") return LineKind::Addition;
    if (line.Type == "Remove") return LineKind::Removal;
    return line.AssemblyID != 0u ? LineKind::Component : LineKind::Pick;
}

bool lineCommits(LineKind kind) { return kind == LineKind::Pick || kind == LineKind::Component; }

char holdLetter(LineKind kind) { return kind == LineKind::Component ? 'A' : 'T'; }

Decimal movedQuantity(const INTkDetRecord& line) {
    return lineKind(line) == LineKind::Component ? line.ExtQuantity : line.Quantity;
}

Decimal committedQuantity(const INTkDetRecord& line) {
    return lineCommits(lineKind(line)) ? movedQuantity(line) : Decimal(0);
}

}  // namespace krv
