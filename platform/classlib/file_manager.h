#pragma once
// The file manager of one data file on one thread: opens the file when it is first used,
// reads and writes through the record buffer, and reports failures through its error
// object. Each shared file has one per thread beside its buffer and File.
//
// Results are levels: Benign when the operation did what was asked, Notify when there was
// nothing to do it on (no such record, end of file, a refused write), Fatal when the file
// could not be used. The operations without "Try" report their failures as messages (a
// missing record and the end of the file are answers, not failures); the Try forms report
// nothing and leave the runtime's error for the caller.
//
//     INM.ItemID = "BOLT";
//     if (AccessINMaster.Fetch(INM.KeyItemID) == Level::Benign) ...
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/classlib/levels.h"
#include "platform/runtime/data/file.h"

namespace krv {

class ErrorClass;

class FileManager {
public:
    // `declaration` is the record's declaration (for its keys); `primeDefaults` puts the
    // file's declared defaults of a new record into the buffer (after the buffer was
    // blanked), none when empty.
    explicit FileManager(File& file, const FileDecl& (*declaration)() = nullptr,
                         std::function<void()> primeDefaults = {});
    virtual ~FileManager() = default;
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    File& file() const { return file_; }
    std::string_view name() const { return file_.declaration().name; }

    // The error object failures go to; the one in force when none was set.
    void SetErrors(ErrorClass* errors) { errors_ = errors; }
    ErrorClass& Errors() const;

    // Open counts the users of the file; the file itself opens on first use. Close ends one
    // use and closes the file after the last.
    virtual Level Open();
    virtual Level Close();
    int openCount() const { return opens_; }
    // Opens the file now when it is not open yet (reports a failure).
    virtual Level UseFile();

    // Reads the row whose key fields equal the buffer's.
    virtual Level Fetch(const KeyRef& key);
    [[nodiscard]] virtual Level TryFetch(const KeyRef& key);
    // Reads again the record the buffer holds, by the file's first unique key (`byNumber`:
    // by its auto-numbered key when it has one), so that it is the row that Update and
    // DeleteRecord act on (however the buffer was filled).
    [[nodiscard]] virtual Level TryRefetch(bool byNumber = false);
    // Key order from the buffer's values (SetKey) or from the start (SetKeyStart), then
    // Next and Previous row by row; Notify past either end.
    virtual Level SetKey(const KeyRef& key);
    virtual Level SetKeyStart(const KeyRef& key);
    virtual Level Next();
    [[nodiscard]] virtual Level TryNext();
    virtual Level Previous();
    [[nodiscard]] virtual Level TryPrevious();

    // A new row from the buffer, under the number reserved by PrimeAutoInc when there is one.
    // A form adding a new record collects the row (see new_record_rows.h).
    virtual Level Insert();
    [[nodiscard]] virtual Level TryInsert();
    // Rewrites the row read last.
    virtual Level Update();
    [[nodiscard]] virtual Level TryUpdate();
    // Deletes the row read last.
    virtual Level DeleteRecord();
    [[nodiscard]] virtual Level TryDeleteRecord();

    // Blanks the buffer and puts the declared defaults in (`keepBuffer` skips the blanking).
    virtual void PrimeRecord(bool keepBuffer = false);
    // Reserves the next auto-number (the buffer gets it; no row is written);
    // CancelAutoInc frees it when the new record is given up.
    virtual Level PrimeAutoInc();
    [[nodiscard]] virtual Level TryPrimeAutoInc();
    virtual Level CancelAutoInc();
    bool autoIncPending() const { return autoIncPending_; }

    // Copies of the buffer, to put back or to compare with later.
    std::vector<std::uint8_t> SaveBuffer() const;
    void RestoreBuffer(const std::vector<std::uint8_t>& saved);
    bool EqualBuffer(const std::vector<std::uint8_t>& saved) const;

protected:
    // Reports the thread's last error after `operation` failed; returns its level.
    Level reportFailure(int message);

private:
    File& file_;
    const FileDecl& (*declaration_)();
    std::function<void()> primeDefaults_;
    ErrorClass* errors_ = nullptr;
    int opens_ = 0;
    bool autoIncPending_ = false;
};

}  // namespace krv
