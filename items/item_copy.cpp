/*
 * Duplicates an item inside one transaction over INMaster, INAsmbly, INPrice and INVendor.
 * copyItem keeps the four files open through a CopyFiles guard, begins the transaction, and lets
 * writeCopy insert the new INMaster row and then copyRows copy each child file's rows. Any outcome
 * other than Copied abandons the transaction, and only a committed copy is logged. All reads and
 * writes go through the shared record buffers INM, INA, INP and INV, so each step leaves its
 * buffer holding the row it last read or wrote.
 */
#include "items/item_copy.h"

#include <cstdint>
#include <vector>

#include "frame/activity_log.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/abandon_transaction.h"
#include "platform/runtime/data/read_status.h"
#include "platform/runtime/data/transaction.h"
#include "records/file_managers.h"

namespace krv {
namespace {

// The wait passed to beginTransaction; if other writers still hold the files when it runs out, the
// result is Busy.
constexpr int copyWaitSeconds = 5;
constexpr std::string_view itemLogArea = "IN Maintain Item Price File";

// The files a copy writes, open while it runs.
class CopyFiles {
public:
    // Opens on construction and closes on destruction, so in copyItem the files stay open until
    // after the commit or abandon, and every return path closes them.
    CopyFiles() {
        for (FileManager* file : files_) file->Open();
    }
    // Whether every file could be opened (a failure is reported by its manager).
    bool usable() {
        for (FileManager* file : files_)
            if (file->UseFile() != Level::Benign) return false;
        return true;
    }
    ~CopyFiles() {
        for (FileManager* file : files_) file->Close();
    }
    CopyFiles(const CopyFiles&) = delete;
    CopyFiles& operator=(const CopyFiles&) = delete;

private:
    FileManager* files_[4] = {&AccessINMaster, &AccessINAsmbly, &AccessINPrice, &AccessINVendor};
};

std::string failed(std::string_view operation) { return threadError().text + " " + std::string(operation); }

// Copies every row of `file` that belongs to `sourceId` under `newId`. The rows' record ids
// are collected first, so that the new rows do not disturb the scan over the same key.
template <class R>
bool copyRows(FileManager& file, R& row, const KeyRef& byItem, const KeyRef& byRecord, std::string_view sourceId,
              std::string_view newId, std::string& failure) {
    // With BOLT having INPrice rows 12 and 40, ids becomes {12, 40}; each is fetched again by its
    // record id, given the new id and RecordID 0, and inserted as a new row, so the source's own
    // rows are left unchanged.
    std::vector<std::uint32_t> ids;
    row.ItemID = sourceId;
    ReadStatus scan;
    // The scan starts at the first row keyed by sourceId and stops at the first row of another
    // item or when no row is taken; a scan that reports a failure copies none of the rows it
    // collected.
    if (scan.took(file.SetKey(byItem)))
        while (scan.took(file.TryNext()) && row.ItemID == sourceId) ids.push_back(row.RecordID.get());
    const std::string name(file.name());
    if (scan.failed()) {
        scan.raiseFailure();
        failure = failed("Getting " + name);
        return false;
    }
    for (std::uint32_t id : ids) {
        row.RecordID = id;
        if (!file.TryFetch(byRecord).found()) {
            failure = failed("Getting " + name);
            return false;
        }
        row.ItemID = newId;
        row.RecordID = 0;   // numbered afresh on insert
        if (file.TryInsert() != Level::Benign) {
            failure = failed("Inserting " + name);
            return false;
        }
    }
    return true;
}

ItemCopy writeCopy(std::string_view sourceId, std::string_view newId, std::string_view newDescription) {
    INM.ItemID = newId;
    // The new id is checked before the source is read, because the source fetch loads the INM
    // buffer that becomes the new row.
    const ReadResult existing = AccessINMaster.TryFetch(INM.KeyItemID);
    if (existing.found()) return {ItemCopy::Outcome::Exists, {}};
    if (existing.failed()) return {ItemCopy::Outcome::Failed, failed("Getting INMaster")};
    INM.ItemID = sourceId;
    if (!AccessINMaster.TryFetch(INM.KeyItemID).found()) return {ItemCopy::Outcome::Failed, failed("Getting INMaster")};
    INM.ItemID = newId;
    INM.Description = newDescription;
    INM.OnHand = Decimal();
    INM.OnOrder = Decimal();
    INM.OnHandDeduction = Decimal();
    INM.RecordID = 0;
    if (AccessINMaster.TryInsert() != Level::Benign) {
        // A duplicate key on insert is reported as Exists, like the earlier check.
        if (threadError().code == errors::duplicateKey) return {ItemCopy::Outcome::Exists, {}};
        return {ItemCopy::Outcome::Failed, failed("Inserting INMaster")};
    }
    ItemCopy copy{ItemCopy::Outcome::Copied, {}};
    // The || chain stops at the first file that fails, and that file's text stays in copy.failure;
    // rows already inserted are undone when copyItem abandons the transaction.
    if (!copyRows(AccessINAsmbly, INA, INA.KeyItemID, INA.KeyRecordID, sourceId, newId, copy.failure) ||
        !copyRows(AccessINPrice, INP, INP.KeyItemID, INP.KeyRecordID, sourceId, newId, copy.failure) ||
        !copyRows(AccessINVendor, INV, INV.KeyItemID, INV.KeyRecordID, sourceId, newId, copy.failure))
        copy.outcome = ItemCopy::Outcome::Failed;
    return copy;
}

}  // namespace

ItemCopy copyItem(std::string_view sourceId, std::string_view newId, std::string_view newDescription) {
    CopyFiles files;
    if (!files.usable()) return {ItemCopy::Outcome::Failed, failed("Opening the item files")};
    if (beginTransaction(copyWaitSeconds, {&INMaster, &INAsmbly, &INPrice, &INVendor}) != 0) {
        if (threadError().code == errors::fileIsLocked) return {ItemCopy::Outcome::Busy, {}};
        return {ItemCopy::Outcome::Failed, failed("Beginning the copy")};
    }
    ItemCopy copy = writeCopy(sourceId, newId, newDescription);
    if (copy.outcome != ItemCopy::Outcome::Copied) {
        abandonTransaction();
        return copy;
    }
    // The log entry is written only after a successful commit, so an abandoned or failed copy
    // leaves no activity entry.
    if (commitTransaction() != 0) return {ItemCopy::Outcome::Failed, failed("Committing the copy")};
    logUserActivity(itemLogArea, "Added item (" + clip(newId) + ") " + clip(newDescription) + " by duplicating item " +
                                     std::string(sourceId));
    return copy;
}

}  // namespace krv
