/*
 * Makes a copy of the session's SQLite database in the company's backup folder, named by the
 * current date and time. PREPOSTBACKUP logs the call and creates the folder if needed. It then
 * calls copyDatabase, which ends any open read burst, runs SQLite's online backup into the new
 * file, and deletes that file if the copy fails. Any failure reason is shown to the user in a
 * message box.
 */
#include "platform/suite/backup.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/date_time.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/connection.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/suite/call_log.h"
#include "platform/suite/krvmisc.h"
#include "platform/suite/output_files.h"

namespace {

// The fields are zero-padded and run from year down to second, so the names sort in time order.
// Two backups made in the same second get the same name.
std::string backupName() {
    krv::CivilDate day = krv::civilFromDate(krv::clock().today());
    krv::ClockTime at = krv::clockFromTime(krv::clock().now());
    // The fixed-width pattern "company YYYY-MM-DD HHMMSS.db" needs far fewer than 64 bytes.
    char name[64];
    std::snprintf(name, sizeof name, "company %04d-%02d-%02d %02d%02d%02d.db", day.year, day.month, day.day,
                  at.hours, at.minutes, at.seconds);
    return name;
}

// Copies the thread's database into `target` with SQLite's online backup; the reason on failure.
std::string copyDatabase(const std::filesystem::path& target) {
    krv::Connection* source = krv::sessionConnection();
    if (!source) return krv::threadError().text;
    // The copy takes what is committed now, not what an open read burst still shows.
    source->endReadBurst();
    sqlite3* copy = nullptr;
    // Opens the target file if it exists, or creates it if it does not.
    int rc = sqlite3_open_v2(target.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        // When backup_init fails it returns null and leaves the error on the destination handle,
        // so the code is read from `copy`.
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source->handle(), "main");
        if (!backup) {
            rc = sqlite3_errcode(copy);
        } else {
            // A page count of -1 copies every page in one step. The result of the whole copy comes
            // from sqlite3_backup_finish.
            sqlite3_backup_step(backup, -1);
            rc = sqlite3_backup_finish(backup);
        }
    }
    std::string reason = rc == SQLITE_OK ? std::string() : std::string(sqlite3_errstr(rc));
    // The copy is closed before any removal so the file can be deleted. sqlite3_close is harmless
    // when `copy` is still null.
    sqlite3_close(copy);
    if (!reason.empty()) std::filesystem::remove(target);
    return reason;
}

}  // namespace

void PREPOSTBACKUP() {
    krv::suite::logCall("KRVMISC:PREPOSTBACKUP");
    std::filesystem::path folder = std::filesystem::path(krv::suite::companyFolder()) / krv::suite::backupFolderName;
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    // A folder that cannot be created skips the copy. The folder error becomes the reason shown to
    // the user.
    std::string reason = made ? made.message() : copyDatabase(folder / backupName());
    if (!reason.empty()) {
        krv::ui::message("The data could not be backed up.|" + reason, "Backup Failed",
                         krv::ui::MessageIcon::Exclamation);
    }
}
