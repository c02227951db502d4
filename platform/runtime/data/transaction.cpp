/*
 * Maps the module's transaction calls onto a Connection. Begin takes the connection that the given
 * files share, or the thread's session connection when no files are given. The other calls act on
 * the connection returned by sessionTransaction. Each call sets the thread's error when it refuses
 * on its own, and passes the connection's answer through unchanged.
 */
#include "platform/runtime/data/transaction.h"

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/data/internal/connection.h"
#include "platform/runtime/data/internal/session_connection.h"
#include "platform/runtime/data/transaction_step.h"

namespace krv {
int beginTransaction(int waitSeconds, std::initializer_list<File*> files) {
    // A second begin while one is active is refused before any file is checked.
    if (sessionTransaction()) {
        setError(errors::logoutAlreadyActive);
        return errors::logoutAlreadyActive;
    }
    Connection* connection = nullptr;
    for (File* file : files) {
        if (!file->isOpen()) {
            setError(errors::fileNotOpen, file->declaration().name);
            return errors::fileNotOpen;
        }
        // Every file must be on the first file's connection, because one connection's transaction
        // cannot cover another database.
        if (connection && file->connection() != connection) {
            setErrorText(errors::unableToLogTransaction,
                         errorTextFor(errors::unableToLogTransaction) + ": the files are in different data folders",
                         file->declaration().name);
            return errors::unableToLogTransaction;
        }
        connection = file->connection();
    }
    // With no files the transaction runs on the session connection; when none can be had, the
    // error it left is returned.
    if (!connection) connection = sessionConnection();
    if (!connection) return errorCode();
    // The wait goes in milliseconds, so 30 seconds becomes 30000; widening to 64 bits first keeps
    // a large wait from overflowing int.
    if (int code = connection->begin(static_cast<std::int64_t>(waitSeconds) * 1000)) return code;
    return 0;
}

int commitTransaction() {
    Connection* connection = sessionTransaction();
    if (!connection) {
        setError(errors::noLogoutActive);
        return errors::noLogoutActive;
    }
    return connection->commit();
}

int rollbackTransaction() {
    Connection* connection = sessionTransaction();
    if (!connection) {
        setError(errors::noLogoutActive);
        return errors::noLogoutActive;
    }
    return connection->rollback();
}

bool transactionActive() { return sessionTransaction() != nullptr; }

int transactionStep(const std::function<int()>& steps) {
    Connection* connection = sessionTransaction();
    if (!connection) {
        setError(errors::noLogoutActive);
        return errors::noLogoutActive;
    }
    return connection->step(steps);
}

}  // namespace krv
