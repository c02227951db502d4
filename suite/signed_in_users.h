#pragma once
// A signed-in user's presence in the company: their NetUser row, by which the windows of the
// company's other users know them at work there (a batch they hold is not taken over without
// asking), written when they sign in and removed when their session ends (sign-out, a second
// sign-in, an idle session, the host stopping). While the session lives it holds the
// "signed-in" presence lock of the user in the company (presence_lock.h), shared, so that a
// second sign-in may begin while the first ends; a row whose lock nobody holds was left by a
// host that was killed, and the next sign-in to the company removes it. A row that carries a
// posting mark stays: the posting's own check deals with it.
//
//   std::shared_ptr<void> presence = signInToCompany({dataFolder, "ADM", "DEMO"});
//   ... the session; presence.reset() signs the user out
#include <memory>

#include "suite/session.h"

namespace krv::suite {

// Writes the user's row and removes the rows killed hosts left, each on a thread of its own
// (the caller's data session stays as it was). The result holds the presence until it is
// dropped, which removes the row unless another session of the user holds it. Failures go
// to the host's log: a user whose row could not be written is still signed in.
std::shared_ptr<void> signInToCompany(const SessionSettings& settings);

}  // namespace krv::suite
