#pragma once
// The question the module's lists ask before they delete the highlighted row: "Are you sure
// you want to delete the highlighted record?", titled "Confirm Delete", Yes or No.
//
//   if (!deleteConfirmed()) return;   // No, or the box closed
namespace krv {

// True when the user answered Yes.
bool deleteConfirmed();

}  // namespace krv
