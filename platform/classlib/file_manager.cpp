/*
 * Puts a file that is opened on first use and counted per user behind reads and writes. Each
 * operation calls UseFile first. The Try forms return the runtime result or its level, and the
 * plain forms turn failures into numbered messages through Errors(). A failed open is remembered
 * while users remain and is told once per press. autoIncPending_ tracks a reserved number; a
 * successful insert, CancelAutoInc or the last Close clears it.
 */
#include "platform/classlib/file_manager.h"

#include <cctype>
#include <cstring>
#include <string>

#include "platform/classlib/error_class.h"
#include "platform/classlib/levels.h"
#include "platform/classlib/new_record_rows.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"

namespace krv {
namespace {

// The level of a runtime result: nothing there is Notify, anything else that failed Fatal.
Level levelOf(int code) {
    // A duplicate key or a changed record gives Notify, so the caller can let the person act. A
    // code not listed here gives Fatal.
    switch (code) {
    case errors::noError: return Level::Benign;
    case errors::recordNotAvailable:
    case errors::recordNotFound:
    case errors::duplicateKey:
    case errors::recordChanged:
    case errors::recordAlreadyLocked: return Level::Notify;
    default: return Level::Fatal;
    }
}

// A field's name as words ("LocationID" -> "Location ID").
std::string inWords(std::string_view name) {
    std::string words;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const bool upperHere = std::isupper(static_cast<unsigned char>(name[i]));
        const bool afterLower = i > 0 && std::islower(static_cast<unsigned char>(name[i - 1]));
        const bool wordAfterCapitals = i > 0 && i + 1 < name.size() && std::isupper(static_cast<unsigned char>(name[i - 1])) &&
                                       std::islower(static_cast<unsigned char>(name[i + 1]));
        // Adds a space before a capital that follows a lower-case letter, or that ends a run of
        // capitals before a lower-case one. "INLocID" becomes "IN Loc ID": a space before L (next
        // is "o") and before I (after "c"), none before the final D.
        if (upperHere && (afterLower || wordAfterCapitals)) words += ' ';
        words += name[i];
    }
    return words;
}

// The fields of key `keyName` of `file` as a person reads them ("Location ID and Bin ID"),
// for the message of a duplicate; the key's own name when the file does not declare it.
std::string keyFieldsInWords(const FileDecl& file, std::string_view keyName) {
    for (const KeyDecl& key : file.keys) {
        if (key.name != keyName) continue;
        std::string words;
        for (std::size_t i = 0; i < key.components.size(); ++i)
            words += (i == 0 ? "" : i + 1 == key.components.size() ? " and " : ", ") + inWords(key.components[i].field);
        return words;
    }
    return std::string(keyName);
}

}  // namespace

FileManager::FileManager(File& file, const FileDecl& (*declaration)(), std::function<void()> primeDefaults)
    : file_(file), declaration_(declaration), primeDefaults_(std::move(primeDefaults)) {}

ErrorClass& FileManager::Errors() const { return errors_ ? *errors_ : currentErrors(); }

Level FileManager::Open() {
    // Only counts the users. The file stays closed until UseFile.
    ++opens_;
    return Level::Benign;
}

Level FileManager::Close() {
    // A Close without a matching Open leaves the count at zero and does nothing.
    const bool lastUse = opens_ > 0 && --opens_ == 0;
    // The remembered open failure lasts only while the file has users, so the next first use tries
    // the open again.
    if (lastUse) openFailure_.reset();
    if (lastUse && file_.isOpen()) {
        // Releases an unused reservation before the file closes under it.
        if (autoIncPending_) CancelAutoInc();   // reports its own failure
        if (file_.close() != errors::noError) return reportFailure(Msg::CloseFailed);
    }
    return Level::Benign;
}

Level FileManager::UseFile() {
    if (file_.isOpen()) return Level::Benign;
    const std::uint64_t press = ui::Desktop::current().pressesTaken;
    if (openFailure_) {
        // Within the same press, the thread's error is set again for the caller, but no box is
        // shown.
        if (openFailureToldIn_ == press) {  // told in this press already
            setThreadError(*openFailure_);
            return Level::Fatal;
        }
        // A later press meets the failure anew: raised as a new one, so that it is told again.
        openFailure_->serial = 0;
        // The copy kept is read back from the thread, so it matches the failure just raised.
        setThreadError(*openFailure_);
        openFailure_ = threadError();
    } else {
        if (file_.open() == errors::noError) return Level::Benign;
        // Remembered only while some user holds the file through Open. A use without Open tries
        // the open again next time.
        if (opens_ > 0) openFailure_ = threadError();
    }
    openFailureToldIn_ = press;
    Errors().ThrowFile(Msg::OpenFailed, name());
    return Level::Fatal;
}

ReadResult FileManager::read(const std::function<int()>& operation) {
    if (UseFile() != Level::Benign)
        return ReadResult::of(errorCode() != errors::noError ? errorCode() : errors::fileNotOpen);
    return ReadResult::of(operation());
}

ReadResult FileManager::told(ReadResult read) {
    // A read that failed on an open file is reported. When the file is closed, UseFile has already
    // told the open failure.
    if (read.failed() && file_.isOpen()) Errors().ThrowFile(Msg::RecordRetrievalError, name());
    return read;
}

ReadResult FileManager::TryFetch(const KeyRef& key) {
    return read([&] { return file_.get(key); });
}

ReadResult FileManager::Fetch(const KeyRef& key) { return told(TryFetch(key)); }

ReadResult FileManager::TryRefetch(bool byNumber) {
    // With no declaration there is no key to read by, and the buffer stands as it is.
    if (!declaration_) return ReadResult::of(errors::noError);
    const auto& keys = file_.declaration().keys;
    // The first auto-numbered key is used when byNumber is set. Otherwise, or when the file has
    // none, the first unique key is used. With neither, nothing is read and no error is returned.
    if (byNumber)
        for (std::size_t k = 0; k < keys.size(); ++k)
            if (keys[k].autoNumber) return TryFetch(KeyRef{declaration_, static_cast<int>(k)});
    for (std::size_t k = 0; k < keys.size(); ++k)
        if (keys[k].unique) return TryFetch(KeyRef{declaration_, static_cast<int>(k)});
    return ReadResult::of(errors::noError);
}

ReadResult FileManager::SetKey(const KeyRef& key) {
    return read([&] { return file_.set(key); });
}

ReadResult FileManager::SetKeyStart(const KeyRef& key) {
    return read([&] { return file_.setToStart(key); });
}

ReadResult FileManager::TryNext() {
    return read([&] { return file_.next(); });
}

ReadResult FileManager::Next() { return told(TryNext()); }

ReadResult FileManager::TryPrevious() {
    return read([&] { return file_.previous(); });
}

ReadResult FileManager::Previous() { return told(TryPrevious()); }

Level FileManager::TryInsert() {
    if (Level rc = UseFile(); rc != Level::Benign) return rc;
    int code = file_.add();
    if (code == errors::noError) {
        // A successful add uses up the reserved number, so that a later Close or CancelAutoInc
        // does not free it.
        autoIncPending_ = false;
        NewRecordRows::noteAdded(*this);
    }
    return levelOf(code);
}

Level FileManager::Insert() {
    Level rc = TryInsert();
    // On a closed file, UseFile has already reported the open failure.
    if (rc == Level::Benign || !file_.isOpen()) return rc;
    // A duplicate answers Notify, so the person can change the key rather than give up the record.
    if (errorCode() == errors::duplicateKey) {
        Errors().ThrowFile(Msg::DuplicateKey, keyFieldsInWords(file_.declaration(), threadError().keyName));
        return Level::Notify;
    }
    return reportFailure(Msg::AddFailed);
}

Level FileManager::TryUpdate() {
    if (Level rc = UseFile(); rc != Level::Benign) return rc;
    return levelOf(file_.put());
}

Level FileManager::Update() {
    Level rc = TryUpdate();
    if (rc == Level::Benign || !file_.isOpen()) return rc;
    if (errorCode() == errors::duplicateKey) {
        Errors().ThrowFile(Msg::DuplicateKey, keyFieldsInWords(file_.declaration(), threadError().keyName));
        return Level::Notify;
    }
    // A row changed by another station gets its own message, without the file name.
    if (errorCode() == errors::recordChanged) {
        Errors().Throw(Msg::ChangedByOtherStation);
        return Level::Notify;
    }
    return reportFailure(Msg::PutFailed);
}

Level FileManager::TryDeleteRecord() {
    if (Level rc = UseFile(); rc != Level::Benign) return rc;
    return levelOf(file_.remove());
}

Level FileManager::DeleteRecord() {
    Level rc = TryDeleteRecord();
    if (rc == Level::Benign || !file_.isOpen()) return rc;
    return reportFailure(Msg::DeleteFailed);
}

void FileManager::PrimeRecord(bool keepBuffer) {
    if (!keepBuffer) file_.clear();
    if (primeDefaults_) primeDefaults_();
}

Level FileManager::TryPrimeAutoInc() {
    if (Level rc = UseFile(); rc != Level::Benign) return rc;
    // Answers Fatal without a message. PrimeAutoInc decides whether to offer a retry.
    if (file_.reserve() != errors::noError) return Level::Fatal;
    autoIncPending_ = true;
    return Level::Benign;
}

Level FileManager::PrimeAutoInc() {
    for (;;) {
        Level rc = TryPrimeAutoInc();
        if (rc == Level::Benign || !file_.isOpen()) return rc;
        // The loop goes on only while the person presses Retry. Any other button, or a closed
        // file, returns the failed level.
        if (Errors().Throw(Msg::RetryAutoInc) != ui::button::retry) return rc;
    }
}

Level FileManager::CancelAutoInc() {
    if (!autoIncPending_) return Level::Benign;
    // Cleared before cancelling, so that a failed cancel is not tried again at Close.
    autoIncPending_ = false;
    return file_.cancelReserve() == errors::noError ? Level::Benign : reportFailure(Msg::DeleteFailed);
}

std::vector<std::uint8_t> FileManager::SaveBuffer() const {
    const std::uint8_t* b = file_.buffer();
    return {b, b + file_.declaration().recordSize};
}

void FileManager::RestoreBuffer(const std::vector<std::uint8_t>& saved) {
    // A copy of another size, such as an empty vector, is ignored.
    if (saved.size() == file_.declaration().recordSize) std::memcpy(file_.buffer(), saved.data(), saved.size());
}

bool FileManager::EqualBuffer(const std::vector<std::uint8_t>& saved) const {
    // A copy of the wrong size never counts as equal.
    return saved.size() == file_.declaration().recordSize &&
           std::memcmp(file_.buffer(), saved.data(), saved.size()) == 0;
}

Level FileManager::reportFailure(int message) {
    Errors().ThrowFile(message, name());
    // Callers pass this Fatal straight back to their own callers.
    return Level::Fatal;
}

}  // namespace krv
