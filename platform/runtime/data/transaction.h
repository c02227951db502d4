#pragma once
// The module's transactions over the thread's data files: every write between begin and
// commit or rollback goes in together or not at all. Outside a transaction each write
// commits on its own.
#include <initializer_list>

namespace krv {

class File;

// Begins a transaction over `files` (all open, on one database), waiting up to
// `waitSeconds` for other writers to finish; the wait runs on the process clock. Returns
// 0 when it began, 56 when one is already active, 32 when the wait ran out, 37 when a
// file is not open.
[[nodiscard]] int beginTransaction(int waitSeconds, std::initializer_list<File*> files);
[[nodiscard]] int commitTransaction();    // 91 without an active transaction
[[nodiscard]] int rollbackTransaction();  // 91 without an active transaction
bool transactionActive();

}  // namespace krv
