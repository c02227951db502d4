#pragma once
// A job typed on a line form as the beginning of its name.
#include "frame/form/declared_form.h"

namespace krv {

// The line's job entry (INTD.JobID), accepted by the user: a text that is no job id but
// begins the names of open jobs takes the one job it names, or the one the user chooses
// among several; a choice left blank selects the entry again and answers false, as do jobs
// that cannot be read, after the record retrieval warning. Any other text stays for the
// entry's lookup.
bool jobTypedAsName(form::DeclaredForm& window);

}  // namespace krv
