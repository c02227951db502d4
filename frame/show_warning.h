#pragma once
// Showing the standard warnings (standard_warnings.h). A warning that ends the program
// does so through the runtime's halt, after the message has been answered.
#include <string_view>

namespace krv {

// Shows warning `number` and returns the standard button pressed (0 when the box was closed
// without a choice, or when the number is not in the table).
long ShowWarning(long number, std::string_view firstText, std::string_view secondText);
// The warning naming a file.
long ShowFileWarning(long number, std::string_view fileName);
// The warning without texts.
void ShowPlainWarning(long number);

}  // namespace krv
