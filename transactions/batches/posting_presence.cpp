/*
 * Both the posting launch's lock and the stale-mark check go through one work name, so a check
 * sees exactly the lock a launch holds.
 */
#include "transactions/batches/posting_presence.h"

namespace krv {
namespace {

constexpr std::string_view postingWork = "posting";

}  // namespace

bool PostingPresence::take(std::string_view userId, std::string_view companyId) {
    return lock_.take(postingWork, userId, companyId);
}

bool postingPresent(std::string_view userId, std::string_view companyId) {
    return presenceHeld(postingWork, userId, companyId);
}

}  // namespace krv
