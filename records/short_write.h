#pragma once
// Read-modify-write of shared rows (committed quantities, lot holds, counters, marks) as one
// short write transaction, so that two users never lose each other's change nor both pass
// the same check: the rows are read inside the transaction, after every other writer has
// finished.
//
//   int rc = inWriteTransaction({&INItem}, [&] {
//       if (int code = INItem.get(INItemRecord::KeyItemLocBin)) return code;
//       INI.QuantityCommitted = Decimal(INI.QuantityCommitted) + 5;
//       return INItem.put();
//   });
#include <functional>
#include <initializer_list>
#include <optional>

#include "platform/runtime/data/file.h"

namespace krv {

// How long a short write waits for other writers before it reports the file locked.
inline constexpr int shortWriteWaitSeconds = 5;

// Opens the closed ones of `files` in the thread's data folder; the runtime code.
[[nodiscard]] int openFiles(std::initializer_list<File*> files);

// Runs `steps` inside one write transaction over `files` (opened when closed): commits when
// `steps` returns 0 and rolls back otherwise, leaving the thread's error as the failing step
// set it. Inside a transaction the caller already holds, `steps` joins it. The runtime code.
[[nodiscard]] int inWriteTransaction(std::initializer_list<File*> files, const std::function<int()>& steps);

// What a step over a row that may already be gone ends with, from the code of reading the row:
// nothing while the row was read (the step goes on); 0 when it is gone, which is nothing to do
// (its error cleared); else the read's failure.
//
//   if (std::optional<int> done = unlessRowRead(INTkDet.get(INTkDetRecord::KeyDetailID))) return *done;
[[nodiscard]] std::optional<int> unlessRowRead(int readCode);

}  // namespace krv
