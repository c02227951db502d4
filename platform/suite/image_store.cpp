/*
 * Keeps picture files as blobs in the ImageData table of the session's database, keyed by record
 * id, and writes them back out as temporary files. STOREIMAGEFILE reads the file named in
 * IMG.FileName and stores its bytes under IMG.RecordID. EXTRACTIMAGEFILE fetches those bytes,
 * writes them to a new temporary file, and puts its name in GLO.PDFFILENAME. Every database access
 * goes through imageConnection, which creates the table if it is missing. Failures set the thread
 * error, and a failed store also shows a message.
 */
#include "platform/suite/image_store.h"

#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "platform/kits/os/temp_files.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/connection.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/suite/call_log.h"
#include "platform/suite/krvmisc.h"
#include "records/globals.h"
#include "records/images.h"

namespace krv::suite {
namespace {

constexpr const char* tableName = "ImageData";

// The thread's connection with the ImageData table in place; null with the error set.
Connection* imageConnection() {
    Connection* connection = sessionConnection();
    if (!connection) return nullptr;
    // Runs before every store or fetch, so the first use on a database creates the table.
    sqlite3_stmt* create = connection->statement(
        "CREATE TABLE IF NOT EXISTS ImageData (RecordID INTEGER PRIMARY KEY, Bytes BLOB NOT NULL)", tableName);
    if (!create) return nullptr;
    connection->beforeStep(create);
    int rc = sqlite3_step(create);
    // Resets the statement so it can be stepped again on the next call.
    sqlite3_reset(create);
    if (rc != SQLITE_DONE) {
        connection->report(rc, tableName);
        return nullptr;
    }
    return connection;
}

bool keepImage(std::uint32_t recordId, const std::string& bytes) {
    Connection* connection = imageConnection();
    if (!connection) return false;
    // INSERT OR REPLACE means storing under an existing RecordID replaces that record's earlier
    // picture.
    sqlite3_stmt* put = connection->statement("INSERT OR REPLACE INTO ImageData (RecordID, Bytes) VALUES (?1, ?2)", tableName);
    if (!put) return false;
    connection->beforeStep(put);
    sqlite3_bind_int64(put, 1, recordId);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes before this call returns.
    sqlite3_bind_blob64(put, 2, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    int rc = sqlite3_step(put);
    sqlite3_reset(put);
    sqlite3_clear_bindings(put);
    if (rc != SQLITE_DONE) {
        connection->report(rc, tableName);
        return false;
    }
    // Only a successful write is noted as a change, and only then is the thread error cleared.
    connection->noteChange();
    clearError();
    return true;
}

// Reads the whole file as binary. Returns nothing if the file cannot be opened or the read fails.
// An empty file gives an empty string.
std::optional<std::string> readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

void refuse(const std::string& text) {
    ui::message(text, "Picture Not Kept", ui::MessageIcon::Exclamation);
}

}  // namespace

std::optional<std::string> storedImage(std::uint32_t recordId) {
    Connection* connection = imageConnection();
    if (!connection) return std::nullopt;
    sqlite3_stmt* get = connection->statement("SELECT Bytes FROM ImageData WHERE RecordID = ?1", tableName);
    if (!get) return std::nullopt;
    connection->beforeStep(get);
    sqlite3_bind_int64(get, 1, recordId);
    std::optional<std::string> bytes;
    int rc = sqlite3_step(get);
    if (rc == SQLITE_ROW) {
        const char* data = static_cast<const char*>(sqlite3_column_blob(get, 0));
        // SQLite returns a null pointer for a zero-length blob, so that case becomes an empty
        // string of size 0. The bytes are copied here because the blob pointer is no longer valid
        // after the reset below.
        bytes.emplace(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(get, 0)));
        clearError();
    } else if (rc == SQLITE_DONE) {
        // No stored picture for this record: the caller gets nothing and the thread error says
        // recordNotFound.
        setError(errors::recordNotFound, tableName);
    } else {
        connection->report(rc, tableName);
    }
    sqlite3_reset(get);
    sqlite3_clear_bindings(get);
    return bytes;
}

}  // namespace krv::suite

void STOREIMAGEFILE() {
    using namespace krv::suite;
    std::string file = IMG.FileName.clipped();
    logCall("KRVMISC:STOREIMAGEFILE", file);
    // The recorded name is converted to a native path before the file is opened.
    std::optional<std::string> bytes = readFile(krv::nativePath(file));
    if (!bytes) {
        krv::setError(krv::errors::fileNotFound, file);
        refuse("The picture file " + file + " could not be read, so no picture is kept for it.");
        return;
    }
    if (!keepImage(IMG.RecordID, *bytes)) {
        refuse("The picture " + file + " could not be kept.|" + krv::threadError().text);
    }
}

void EXTRACTIMAGEFILE() {
    using namespace krv::suite;
    logCall("KRVMISC:EXTRACTIMAGEFILE");
    // Cleared first, so an empty name afterwards means no file was produced.
    GLO.PDFFILENAME.clear();
    std::optional<std::string> bytes = storedImage(IMG.RecordID);
    if (!bytes) return;
    char folder[261] = {};
    char name[261] = {};
    // If the temp folder or a unique temp file name cannot be obtained, the function returns with
    // PDFFILENAME still empty.
    if (!krv::GetTempPathA(sizeof folder, folder) || !krv::GetTempFileNameA(folder, "IMG", 0, name)) return;
    std::ofstream out(krv::nativePath(name), std::ios::binary | std::ios::trunc);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    out.close();
    // The name is published only if both the write and the close succeeded.
    if (out) GLO.PDFFILENAME = name;
}
