/*
 * Backs up the company database before posting. PREPOSTBACKUP makes the backup folder under the
 * company folder and copies the database into it under a name stamped with today's date and the
 * time. When either step fails, it shows a message giving the reason.
 */
#include "suite/backup.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/date_time.h"
#include "platform/runtime/core/private_files.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/database_backup.h"
#include "platform/runtime/ui/dialogs.h"
#include "suite/call_log.h"
#include "suite/krvmisc.h"
#include "suite/output_files.h"

namespace {

// Every field has a fixed width: a four-digit year and two digits for each other part. The names
// therefore sort in the order the backups were made.
std::string backupName() {
    krv::CivilDate day = krv::civilFromDate(krv::clock().today());
    krv::ClockTime at = krv::clockFromTime(krv::clock().now());
    char name[64];
    std::snprintf(name, sizeof name, "company %04d-%02d-%02d %02d%02d%02d.db", day.year, day.month, day.day,
                  at.hours, at.minutes, at.seconds);
    return name;
}

// Copies the thread's database into `target`; the reason on failure.
std::string copyDatabase(const std::filesystem::path& target) {
    // backupDatabase returns 0 on success; on failure, the reason is taken from the thread's
    // error.
    if (krv::backupDatabase(target.string()) == 0) return {};
    const krv::ThreadError& error = krv::threadError();
    // A file-system error shows the driver's own message, and any other error shows its text.
    return error.code == krv::errors::fileSystemError ? error.driverMessage : error.text;
}

}  // namespace

void PREPOSTBACKUP() {
    krv::suite::logCall("KRVMISC:PREPOSTBACKUP");
    std::filesystem::path folder = std::filesystem::path(krv::suite::companyFolder()) / krv::suite::backupFolderName;
    std::string reason;
    // The copy is attempted only when the folders exist; otherwise `reason` keeps what
    // makePrivateFolders left in it. An empty reason means the backup succeeded.
    if (krv::makePrivateFolders(folder.string(), reason)) reason = copyDatabase(folder / backupName());
    if (!reason.empty()) {
        krv::ui::message("The data could not be backed up.|" + reason, "Backup Failed",
                         krv::ui::MessageIcon::Exclamation);
    }
}
