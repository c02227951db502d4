#pragma once
// The number of a new ticket line, taken when its form opens: the line's serial hold names
// it before the line is written. A form that gets none gives the line up before its window
// shows; a form closed without saving gives the number back.
//
//   if (!reserveLineNumber()) return;   // INTD.DetailID holds the number
//   ...
//   releaseLineNumber();                // Kill: only an unsaved line still holds one
namespace krv {

// Reserves the next DetailID into INTD (INTkDet opened when closed); a failure shows the
// runtime's error text and " Autoincrementing INTkDet" and answers false.
bool reserveLineNumber();

// Gives back a number reserved and not used by a write (" Deleting INTkDet" on failure).
void releaseLineNumber();

}  // namespace krv
