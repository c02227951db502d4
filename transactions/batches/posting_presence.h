#pragma once
// Whether a posting mark (NetUser's PostingProcess) still has its posting behind it: while a
// user posts, the user's session holds the presence lock of "posting" for the user and the
// company (platform/runtime/data/presence_lock.h). A mark whose lock nobody holds was left by
// a posting that never finished, and a posting launched later clears it.
//
//   PostingPresence presence;
//   if (!presence.take(GLO.USERID.clipped(), GLO.COMPANYID.clipped())) ...  // another session of the user posts
//   ... mark, post, clear the mark; the destructor frees the lock
#include <string_view>

#include "platform/runtime/data/presence_lock.h"

namespace krv {

class PostingPresence {
public:
    // Takes the lock of `userId` in `companyId` in the thread's data folder; false when
    // another session holds it or the file cannot be opened (the thread's error tells why).
    bool take(std::string_view userId, std::string_view companyId);

private:
    PresenceLock lock_;
};

// True when some session holds the lock of `userId` in `companyId` now.
bool postingPresent(std::string_view userId, std::string_view companyId);

}  // namespace krv
