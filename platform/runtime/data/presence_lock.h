#pragma once
// Whether a user of a company is at some work now (signed in, posting), across every process
// that serves the company's data folder. While the work lasts, its session holds a lock on a
// file of that folder named for the work, the company and the user; the operating system
// frees the lock when the process ends, however it ends, so that a mark the work left in the
// company's files (a posting mark, a signed-in user's row) whose lock nobody holds was left
// by a process that was killed.
//
//   PresenceLock presence;
//   if (!presence.take("posting", GLO.USERID.clipped(), GLO.COMPANYID.clipped())) ...  // another session posts
//   ... the work; the destructor frees the lock
//   if (!presenceHeld("posting", userId, companyId)) ...   // the mark was left behind
#include <string_view>

namespace krv {

class PresenceLock {
public:
    // Alone: one session at a time does the work. Shared: several may (two sessions of one
    // user while the earlier one ends); presenceHeld then tells whether any does.
    enum class Mode { Alone, Shared };

    PresenceLock() = default;
    PresenceLock(const PresenceLock&) = delete;
    PresenceLock& operator=(const PresenceLock&) = delete;
    ~PresenceLock();

    // Takes the lock of `work` of `userId` in `companyId` in the thread's data folder; false
    // when another session holds it (Alone) or the file cannot be opened (the thread's error
    // tells why).
    bool take(std::string_view work, std::string_view userId, std::string_view companyId, Mode mode = Mode::Alone);

private:
    int descriptor_ = -1;
};

// True when some session, of any process, holds the lock of `work` of `userId` in `companyId`
// in the thread's data folder now.
bool presenceHeld(std::string_view work, std::string_view userId, std::string_view companyId);

}  // namespace krv
