#pragma once
// Whether a posting mark (NetUser's PostingProcess) still has its posting behind it. While a
// user posts, the user's session holds a lock on a file of the company's data folder named
// for the user and the company; the operating system frees the lock when the process ends,
// however it ends. A mark whose lock nobody holds was left by a posting that never finished,
// and a posting launched later clears it.
//
//   PostingPresence presence;
//   if (!presence.take(GLO.USERID.clipped(), GLO.COMPANYID.clipped())) ...  // another session of the user posts
//   ... mark, post, clear the mark; the destructor frees the lock
#include <string_view>

namespace krv {

class PostingPresence {
public:
    PostingPresence() = default;
    PostingPresence(const PostingPresence&) = delete;
    PostingPresence& operator=(const PostingPresence&) = delete;
    ~PostingPresence();

    // Takes the lock of `userId` in `companyId` in the thread's data folder; false when
    // another session holds it or the file cannot be opened (the thread's error tells why).
    bool take(std::string_view userId, std::string_view companyId);

private:
    int descriptor_ = -1;
};

// True when some session holds the lock of `userId` in `companyId` now.
bool postingPresent(std::string_view userId, std::string_view companyId);

}  // namespace krv
