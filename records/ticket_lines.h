#pragma once
// What kind of movement a ticket line is, as the ticket forms, their removals and posting all
// tell it: an adjustment adds or removes stock, a pick line and an assembly's component line
// take stock from their source and stay committed there until posted.
#include <cstdint>

#include "platform/runtime/core/decimal.h"
#include "records/in_tk_det.h"

namespace krv {

// INT:BatchID of an adjustment outside any batch.
inline constexpr std::uint16_t adjustmentBatchID = 65534;

// POSTTYPE: what posting is asked to post, and what it leaves there when it posted.
namespace PostingKind {
inline constexpr std::uint8_t pickTickets = 11;
inline constexpr std::uint8_t adjustments = 13;
inline constexpr std::uint8_t posted = 99;
}  // namespace PostingKind

enum class LineKind { Addition, Removal, Pick, Component };

// "Add" and "Remove" lines are adjustments; a line under an assembly header is a component;
// every other line is a pick line.
LineKind lineKind(const INTkDetRecord& line);

// Pick and component lines commit their extended quantity at their source; adjustments never.
bool lineCommits(LineKind kind);

// The letter with which a line holds its serial number's lot: 'A' for a component line,
// 'T' for every other line.
char holdLetter(LineKind kind);

// The quantity a line moves: a component line its extended quantity (per assembly times the
// assemblies built), every other line its quantity.
Decimal movedQuantity(const INTkDetRecord& line);

// The quantity a line commits at its source while unposted: what a pick or component line
// moves; 0 for an adjustment.
Decimal committedQuantity(const INTkDetRecord& line);

}  // namespace krv
