#include "frame/show_warning.h"

#include "frame/standard_warnings.h"
#include "platform/classlib/error_status_class.h"
#include "platform/runtime/core/halt.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"

namespace krv {

// Exit code of a program ended by a standard warning.
inline constexpr int warningHaltCode = 1;

long ShowWarning(long number, std::string_view firstText, std::string_view secondText) {
    auto warning = composeWarning(static_cast<int>(number), firstText, secondText);
    if (!warning) return 0;
    // A caller reporting the failure its callee has shown already would tell it twice.
    if (warning->tellsError && errorAlreadyTold()) return ui::button::ok;
    int answer = ui::message(warning->text, warning->title, warning->icon, warning->buttons, warning->defaultButton);
    if (warning->tellsError) {
        noteErrorTold();
        ErrorStatusClass::current().lastFailure = {static_cast<int>(number), std::string(firstText),
                                                   std::string(secondText), threadError()};
    }
    if (warning->haltOn == ComposedWarning::anyAnswer || (warning->haltOn != 0 && answer == warning->haltOn)) halt(warningHaltCode, warning->haltText);
    return answer;
}

long ShowFileWarning(long number, std::string_view fileName) { return ShowWarning(number, fileName, {}); }

void ShowPlainWarning(long number) { ShowWarning(number, {}, {}); }

}  // namespace krv
