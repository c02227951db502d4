#pragma once
// The sequence every posting button runs around the suite's posting: refuses while another
// user of the company is posting, marks the user as posting, backs up when the user asks for
// it, hands the kind over in POSTTYPE, refreshes the caller's list when posting reports
// success (99), clears the mark and says that posting is complete. The check and the mark are
// one short write, so two users who start at the same moment never both post. The posting
// session holds its presence lock (transactions/posting_presence.h) from before the mark until
// after it is cleared, so this module's mark of a posting whose process was killed is known
// for what it is and cleared; the mark of another module (NetUser is every module's) refuses
// the launch until that module clears it. The posting is handed the calling window's tagged
// batches in TAGQUE, and TAGQUE holds them only while it runs: windows of one session run
// side by side, and each posts what it tagged.
//
//   LaunchPosting("Inventory Adjustments", PostingKind::adjustments, tags.batches(), [&] { browse.ResetQueue(); });
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "suite/krvmisc.h"

namespace krv {

// The suite's procedures the launch calls (others only in tests).
struct PostingCalls {
    std::function<void()> backup = PREPOSTBACKUP;
    std::function<void()> post = POSTINGCONTROL;
};

void LaunchPosting(std::string_view postingText, std::uint8_t postingCode, const std::vector<std::uint16_t>& tagged,
                   const std::function<void()>& refresh, const PostingCalls& calls = {});

// The pick-ticket batch browse's "Post Tagged Batches": reads the current user's row, stops
// with "No Tagged Batches" when the window tagged no batch, else launches "Inventory Pick
// Tickets" for the batches it tagged.
void PostTaggedPickTickets(const std::vector<std::uint16_t>& tagged, const std::function<void()>& refresh,
                           const PostingCalls& calls = {});

}  // namespace krv
