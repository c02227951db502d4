#pragma once
// A write the rules refuse because of what another user did since the form read its rows (a
// ticket posted, a line deleted, a serial number taken): the thread's error becomes
// `errors::recordChanged` with a sentence that says why, and the refusal keeps a title for
// the message that shows it. The refusing step returns the code, so its short write rolls
// back and nothing is stored.
//
//   if (INT.Posted != 0) return refuseWrite("Ticket Already Posted", "This ticket has been posted ...");
#include <cstdint>
#include <string>
#include <string_view>

namespace krv {

// Sets the thread's error to the refusal; returns its code (89).
[[nodiscard]] int refuseWrite(std::string_view title, std::string_view text);

// True when the thread's error is the refusal set last on this thread.
bool writeRefused();

// The title of the refusal set last on this thread.
const std::string& refusalTitle();

// The title of a refusal of a record another user changed since the form read it: the form
// then shows the record as it now stands (WindowManager::showStoredAfterRefusal).
inline constexpr std::string_view changedRecordTitle = "Record Changed By Another Station";

// True when the thread's error is such a refusal.
bool refusedAsChanged();

// Refuses the write of a record another user changed since the form read it, named `what`
// ("line", "adjustment"), saying what the form then shows: the record as it now stands, with
// what the person typed recalled by the history key.
[[nodiscard]] int refuseChangedRecord(std::string_view what);

// Refuses the write of a record another user removed since the form read it: the form that
// shows it closes once the person has been told (form::DeclaredForm::afterRefusedSave).
[[nodiscard]] int refuseRemovedRecord(std::string_view title, std::string_view text);

// True when the thread's error is such a refusal.
bool refusedAsRemoved();

// How many refusals this thread has set: a caller that compares it before and after a step
// knows whether the step was refused, and the person told.
std::uint64_t refusalsSet();

}  // namespace krv
