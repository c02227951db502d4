#pragma once
// The calling thread's connections of its data session (see data_session.h), for the data
// runtime's own files.
#include <memory>

namespace krv {

class Connection;

// The calling thread's connection to its data folder's database, opened on first use;
// null with the thread's error set when there is no folder, it has no company database
// (2), or the database is empty or damaged (90).
Connection* sessionConnection();

// The calling thread's connection that has the module's transaction open, if any.
Connection* sessionTransaction();

// The calling thread's connection to its data folder's database when it is open; never
// opens one and leaves the thread's error alone.
Connection* openSessionConnection();

// Makes `connection` the calling thread's connection to its database (the thread has none
// open to it), and takes it out again without closing it; its files are detached then.
void lendSessionConnection(std::unique_ptr<Connection> connection);
std::unique_ptr<Connection> takeBackSessionConnection(Connection* connection);

}  // namespace krv
