#pragma once
// The file manager of one data file on one thread: opens the file when it is first used,
// reads and writes through the record buffer, and reports failures through its error
// object. Each shared file has one per thread beside its buffer and File.
//
// Reads answer a ReadResult (a row, no row there, or a failed read: read_result.h), which
// a caller asks whether the read failed before taking it for a row not on file. Writes
// answer levels: Benign when the operation did what was asked, Notify when there was
// nothing to do it on (a refused write), Fatal when the file could not be used. The
// operations without "Try" report their failures as messages (a missing record and the end
// of the file are answers, not failures); the Try forms report nothing and leave the
// runtime's error for the caller. Every result is one to look at; the operations are not
// virtual, since g++ 12 does not check [[nodiscard]] on a virtual call.
//
//     INM.ItemID = "BOLT";
//     ReadStatus read;
//     if (read.took(AccessINMaster.TryFetch(INM.KeyItemID))) ...
//     if (warnOfFailedRead(read)) return;
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/classlib/levels.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/data/read_result.h"

namespace krv {

class ErrorClass;

class FileManager {
public:
    // `declaration` is the record's declaration (for its keys); `primeDefaults` puts the
    // file's declared defaults of a new record into the buffer (after the buffer was
    // blanked), none when empty.
    explicit FileManager(File& file, const FileDecl& (*declaration)() = nullptr,
                         std::function<void()> primeDefaults = {});
    ~FileManager() = default;
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    File& file() const { return file_; }
    std::string_view name() const { return file_.declaration().name; }

    // The error object failures go to; the one in force when none was set.
    void SetErrors(ErrorClass* errors) { errors_ = errors; }
    ErrorClass& Errors() const;

    // Open counts the users of the file; the file itself opens on first use, so Open is always
    // Benign. Close ends one use and closes the file after the last; a failure to close is
    // reported here and leaves the caller nothing to do.
    Level Open();
    Level Close();
    int openCount() const { return opens_; }
    // Opens the file now when it is not open yet (reports a failure). A file that could not be
    // opened is not tried again while its users last: each later use answers the same failure,
    // told once for each press of the person (ui::Desktop::pressesTaken), so that a procedure
    // going on meets it without a box at every step, and a later press it stops is told again.
    [[nodiscard]] Level UseFile();

    // Reads the row whose key fields equal the buffer's.
    [[nodiscard]] ReadResult Fetch(const KeyRef& key);
    [[nodiscard]] ReadResult TryFetch(const KeyRef& key);
    // Reads again the record the buffer holds, by the file's first unique key (`byNumber`:
    // by its auto-numbered key when it has one), so that it is the row that Update and
    // DeleteRecord act on (however the buffer was filled).
    [[nodiscard]] ReadResult TryRefetch(bool byNumber = false);
    // Key order from the buffer's values (SetKey) or from the start (SetKeyStart), then
    // Next and Previous row by row; not there past either end.
    [[nodiscard]] ReadResult SetKey(const KeyRef& key);
    [[nodiscard]] ReadResult SetKeyStart(const KeyRef& key);
    [[nodiscard]] ReadResult Next();
    [[nodiscard]] ReadResult TryNext();
    [[nodiscard]] ReadResult Previous();
    [[nodiscard]] ReadResult TryPrevious();

    // A new row from the buffer, under the number reserved by PrimeAutoInc when there is one.
    // A form adding a new record collects the row (see new_record_rows.h).
    [[nodiscard]] Level Insert();
    [[nodiscard]] Level TryInsert();
    // Rewrites the row read last.
    [[nodiscard]] Level Update();
    [[nodiscard]] Level TryUpdate();
    // Deletes the row read last.
    [[nodiscard]] Level DeleteRecord();
    [[nodiscard]] Level TryDeleteRecord();

    // Blanks the buffer and puts the declared defaults in (`keepBuffer` skips the blanking).
    void PrimeRecord(bool keepBuffer = false);
    // Reserves the next auto-number (the buffer gets it; no row is written);
    // CancelAutoInc frees it when the new record is given up, and reports its own failure,
    // which leaves the caller, already giving up, nothing more to do.
    [[nodiscard]] Level PrimeAutoInc();
    [[nodiscard]] Level TryPrimeAutoInc();
    Level CancelAutoInc();
    bool autoIncPending() const { return autoIncPending_; }

    // Copies of the buffer, to put back or to compare with later.
    std::vector<std::uint8_t> SaveBuffer() const;
    void RestoreBuffer(const std::vector<std::uint8_t>& saved);
    bool EqualBuffer(const std::vector<std::uint8_t>& saved) const;

protected:
    // Reports the thread's last error after `operation` failed; returns its level.
    Level reportFailure(int message);

private:
    // A read through the file, opened first; `told` reports a failed one as a message.
    ReadResult read(const std::function<int()>& operation);
    ReadResult told(ReadResult read);

    File& file_;
    const FileDecl& (*declaration_)();
    std::function<void()> primeDefaults_;
    ErrorClass* errors_ = nullptr;
    int opens_ = 0;
    std::optional<ThreadError> openFailure_;  // why the file could not be opened for its users
    std::uint64_t openFailureToldIn_ = 0;     // the press it was last told in (Desktop::pressesTaken)
    bool autoIncPending_ = false;
};

// The level of an operation that reports its own failure, where the caller goes on either
// way (a log line beside the work it logs): `alreadyReported(AccessUserLog.Insert());`.
inline void alreadyReported(Level) {}

}  // namespace krv
