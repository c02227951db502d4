/*
 * Copies a From entry into its To entry when the To entry gets the focus while blank. The
 * constructor turns control names into numbers once, and fill is called for each control that gets
 * the focus.
 */
#include "frame/form/to_from_fill.h"

#include "platform/runtime/core/fixed_string.h"

namespace krv::form {

namespace {

// Clipped text that is empty or holds only zeros and dots, such as "0.00", counts as blank; "10"
// does not.
bool blankValue(const std::string& text) {
    const std::string value = clip(text);
    return value.empty() || value.find_first_not_of("0.") == std::string::npos;
}

}  // namespace

ToFromFill::ToFromFill(DeclaredForm& window, const std::vector<std::pair<std::string, std::string>>& pairs)
    : window_(window.form()) {
    for (const auto& [from, to] : pairs) pairs_.emplace_back(window.control(from), window.control(to));
}

bool ToFromFill::fill(int control) {
    for (const auto& [from, to] : pairs_) {
        if (to != control) continue;
        (void)window_.update(to);
        // Only the first pair with this To entry is looked at; a To entry that is not blank keeps
        // what was typed.
        if (!blankValue(window_.control(to).text)) return false;
        (void)window_.update(from);
        window_.change(to, clip(window_.control(from).text));
        window_.display(to);
        return true;
    }
    return false;
}

}  // namespace krv::form
