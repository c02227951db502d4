#pragma once
// The calling thread's connections of its data session (see data_session.h), for the data
// runtime's own files.
namespace krv {

class Connection;

// The calling thread's connection to its data folder's database, opened on first use;
// null with the thread's error set when there is no folder, it has no company database
// (2), or the database is empty or damaged (90).
Connection* sessionConnection();

// The calling thread's connection that has the module's transaction open, if any.
Connection* sessionTransaction();

}  // namespace krv
