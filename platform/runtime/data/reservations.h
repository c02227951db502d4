#pragma once
// Reserved auto-numbers. A form that adds a record takes its number before the user types
// the rest; that number is held in the table _Reservations beside the files' rows, never as
// a row of the file, so other sessions' reads and key checks do not see it and any number of
// sessions may hold reservations on one file at once. A number is handed out above both the
// file's highest and the highest reserved on that file, so no two holders get the same one.
//
// Each reservation names its owner: the process (id and start time, so that a reused
// process id does not pass for the old one) and the connection within it. A reservation
// whose owner is gone (the process ended or was killed, or the connection closed) is stale:
// it is dropped when the file is next opened, and it never blocks an add meanwhile.
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;

namespace krv {

inline constexpr std::string_view reservationTable = "_Reservations";

// Creates the reservation table when missing.
std::string reservationTableSql();

// The SQL function that tells whether a reservation's owner still exists:
//   krv_owner_alive(Process, ProcessStart, Connection) -> 1 or 0.
// Registers it on a connection; returns the SQLite result code.
int registerReservationFunctions(sqlite3* db);

// The calling process as an owner.
std::int64_t ownProcessId();
std::int64_t ownProcessStart();

// Connections of this process mark themselves live while they are open, by serial.
void connectionOpened(std::uint64_t serial);
void connectionClosed(std::uint64_t serial);

}  // namespace krv
