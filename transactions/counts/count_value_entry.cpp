/*
 * Checks a count or cost typed into a form entry: an in-range value is kept rounded, and an
 * out-of-range one is replaced by the last accepted value.
 */
#include "transactions/counts/count_value_entry.h"

#include "platform/runtime/ui/dialogs.h"

namespace krv {

bool countValueAccepted(form::DeclaredForm& window, int entry, const std::string& what, Decimal& value, Decimal& kept) {
    if (!window.form().update(entry)) return false;  // text that is no number: the runtime's refusal says so
    const std::string problem = countValueProblem(what, value);
    if (problem.empty()) {
        value = value.rounded(4);
        kept = value;
        return true;
    }
    ui::message(problem, "Out of Range", ui::MessageIcon::Exclamation);
    // The bound value goes back to the last accepted one and is shown again, with the entry
    // selected for another try.
    value = kept;
    window.form().display(entry);
    window.form().select(entry);
    return false;
}

}  // namespace krv
