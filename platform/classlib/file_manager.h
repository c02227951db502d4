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
    virtual int Open();
    virtual int Close();
    int openCount() const { return opens_; }
    // Opens the file now when it is not open yet (reports a failure).
    virtual int UseFile();

    // Reads the row whose key fields equal the buffer's.
    virtual int Fetch(const KeyRef& key);
    virtual int TryFetch(const KeyRef& key);
    // Reads again the record the buffer holds, by the file's first unique key (`byNumber`:
    // by its auto-numbered key when it has one), so that it is the row that Update and
    // DeleteRecord act on (however the buffer was filled).
    virtual int TryRefetch(bool byNumber = false);
    // Key order from the buffer's values (SetKey) or from the start (SetKeyStart), then
    // Next and Previous row by row; Notify past either end.
    virtual int SetKey(const KeyRef& key);
    virtual int SetKeyStart(const KeyRef& key);
    virtual int Next();
    virtual int TryNext();
    virtual int Previous();
    virtual int TryPrevious();

    // A new row from the buffer, under the number reserved by PrimeAutoInc when there is one.
    // A form adding a new record collects the row (see new_record_rows.h).
    virtual int Insert();
    virtual int TryInsert();
    // Rewrites the row read last.
    virtual int Update();
    virtual int TryUpdate();
    // Deletes the row read last.
    virtual int DeleteRecord();
    virtual int TryDeleteRecord();

    // Blanks the buffer and puts the declared defaults in (`keepBuffer` skips the blanking).
    virtual void PrimeRecord(bool keepBuffer = false);
    // Reserves the next auto-number (the buffer gets it; no row is written);
    // CancelAutoInc frees it when the new record is given up.
    virtual int PrimeAutoInc();
    virtual int TryPrimeAutoInc();
    virtual int CancelAutoInc();
    bool autoIncPending() const { return autoIncPending_; }

    // Copies of the buffer, to put back or to compare with later.
    std::vector<std::uint8_t> SaveBuffer() const;
    void RestoreBuffer(const std::vector<std::uint8_t>& saved);
    bool EqualBuffer(const std::vector<std::uint8_t>& saved) const;

protected:
    // Reports the thread's last error after `operation` failed; returns its level.
    int reportFailure(int message);

private:
    File& file_;
    const FileDecl& (*declaration_)();
    std::function<void()> primeDefaults_;
    ErrorClass* errors_ = nullptr;
    int opens_ = 0;
    bool autoIncPending_ = false;
};

}  // namespace krv
