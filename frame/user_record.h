#pragma once
// The current user's row (USERID) in the thread's UserFile buffer, for the procedures that
// depend on the user's rights.
namespace krv {

// Reads the row; when it cannot be read, says so (" Getting User Record") and leaves the
// buffer blank, so that the user has no rights rather than those of a row read before.
bool fetchCurrentUser();

}  // namespace krv
