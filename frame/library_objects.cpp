/*
 * Defines the library-wide error, INI and spell settings, and keeps the library's and the class
 * library's error objects in step.
 */
#include "frame/library_objects.h"

namespace krv {

ErrorClass* CurrentErrors = nullptr;
INIClass* CurrentINI = nullptr;
FixedString<5> SpellLanguage;
FixedString<255> SpellIniName;

ErrorStatusClass& ThreadErrorStatus() { return ErrorStatusClass::current(); }

void setErrorsInForce(ErrorClass* errors) {
    CurrentErrors = errors;
    setCurrentErrors(errors);
}

}  // namespace krv
