#pragma once
// What the whole library shares: the error object and INI object in force, the spell
// checker's language and settings file, and each thread's error status.
#include "platform/classlib/error_class.h"
#include "platform/classlib/error_status_class.h"
#include "platform/classlib/ini_class.h"
#include "platform/runtime/core/fixed_string.h"

namespace krv {

// The error object in force: the library's own from load, the host's after KRVIN_INIT
// when it gives one; cleared at unload. Every procedure names itself to it.
extern ErrorClass* CurrentErrors;
// The INI object in force, likewise.
extern INIClass* CurrentINI;
// The language every window's spell checker takes when its own is blank ("en_US").
extern FixedString<5> SpellLanguage;
// The spell checker's settings file, as the kit names it at load.
extern FixedString<255> SpellIniName;

// The calling thread's error status.
ErrorStatusClass& ThreadErrorStatus();

// Makes `errors` the error object in force, for the library and the class library alike.
void setErrorsInForce(ErrorClass* errors);

}  // namespace krv
