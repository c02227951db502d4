#pragma once
// The check the count's windows make when a count or a unit cost is accepted: a value the
// rows cannot keep (below 0, or wider than 9999999.9999) is refused with a message, the
// entry shows the value it had before and keeps the focus. Text that is no number at all is
// refused by the form as it is taken, and the row stays where it is.
#include <string>

#include "frame/form/declared_form.h"
#include "platform/runtime/core/decimal.h"
#include "transactions/counts/count_rows.h"

namespace krv {

// `value` is bound to `entry`; `kept` is the last value accepted, renewed when this one is.
// False when it was refused.
bool countValueAccepted(form::DeclaredForm& window, int entry, const std::string& what, Decimal& value, Decimal& kept);

}  // namespace krv
