#pragma once
// A step of the module's transaction that can be undone alone, so that one part of a long
// transaction may fail and the rest still commit.
//
//   for (std::uint32_t ticket : tickets)
//       if (transactionStep([&] { return post(ticket); }) != 0) leftOut.push_back(ticket);
#include <functional>

namespace krv {

// Runs `steps` inside the active transaction: when it returns non-zero, its writes are rolled
// back and the transaction goes on without them (the thread's error stays that of the failing
// step). Returns what `steps` returns, 91 without an active transaction.
[[nodiscard]] int transactionStep(const std::function<int()>& steps);

}  // namespace krv
