#pragma once
// The files that refusals of stock transactions name. Every change of an adjustment, a count,
// a pick ticket, a batch or a posting asks for the user's right first (frame/user_rights.h):
//
//     if (!changeAllowed(UserRight::Transactions, pickTicketFile)) return;
//     if (!requestAllowed(UserRight::Transactions, adjustmentFile)) return;   // a form, before it runs
#include <string_view>

#include "frame/user_rights.h"

namespace krv {

inline constexpr std::string_view adjustmentFile = "Inventory Adjustment File";
inline constexpr std::string_view pickTicketFile = "Pick Ticket File";

}  // namespace krv
