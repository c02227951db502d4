#pragma once
// What the format browse does to saved formats and favourites, apart from its window: each
// acts on the format in POL and reports its own failures the way the module does.
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/data/read_status.h"

namespace krv {

// The saved formats as a refusal of a change names them. Adding, changing, deleting and
// duplicating formats needs the item right.
inline constexpr std::string_view formatFile = "Report Format File";

// Whether the current user may set the owner and the lock of the format in POL: its owner,
// anyone for a format without one, or a user with every right; none when the user's row could
// not be read (told).
std::optional<bool> mayTakeOverFormat();

// Why a delete of the format in POL is refused ("This report is locked and can only be
// modified or deleted by user ..."), blank when it may go: a locked format whose owner is
// another user who still exists. A failed read of the users is kept in `read`, which the
// caller shows before anything is deleted.
std::string lockedAgainstDelete(ReadStatus& read);

// Adds a copy of the format in POL: a new LimitID, "Copy of " and its title (cut at 40),
// the current user as owner, today's date, unlocked. False (and shown) when it fails.
bool duplicateFormat();

// Gives the format in POL (LimitID 0) a new LimitID and writes it back. False (and shown)
// when it fails.
bool repairLimitId();

// Adds the format in POL to the current user's favourites under `favoriteName`, unless it is
// there already; shows which.
void addToFavorites(std::string_view favoriteName);

}  // namespace krv
