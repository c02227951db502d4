#pragma once
// What a window file written on the form layer includes: the declared form and its parts,
// the shared records with their file and relation managers, and the levels, requests and
// responses; narrower than frame/platform.h.
#include "frame/form/declared_form.h"
#include "frame/form/vocabulary_choices.h"
#include "platform/classlib/levels.h"
#include "records/file_managers.h"
