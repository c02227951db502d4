#pragma once
// The library's numbered standard warnings and questions about files, records and requests
// (1 to 38): each number's title, text, icon, buttons and default, and the numbers that end
// the program. `composeWarning` fills one in; `ShowWarning` (show_warning.h) shows it.
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/ui/user_seam.h"

namespace krv {

inline constexpr int firstStandardWarning = 1;
inline constexpr int lastStandardWarning = 38;

struct ComposedWarning {
    std::string title;
    std::string text;
    ui::MessageIcon icon = ui::MessageIcon::Exclamation;
    int buttons = 0;         // standard buttons (their sum)
    int defaultButton = 0;   // the value of the default button
    static constexpr int anyAnswer = -1;
    int haltOn = 0;          // the answer that ends the program: 0 none, anyAnswer whatever it is
    std::string haltText;    // what the halt shows
    bool tellsError = false;  // it only tells of the thread's last error (file, record or view)
};

// The error part of a warning, from the calling thread's last error: the driver's message
// and code for a driver error (90), else the runtime's text and code; at most 150 characters,
// a long message shortened at a word (errorReason) so that its code still shows whole.
std::string warningErrorPart();

// Warning `number` with the first and second texts (both clipped here); nothing for a
// number outside the table.
std::optional<ComposedWarning> composeWarning(int number, std::string_view firstText, std::string_view secondText);

}  // namespace krv
