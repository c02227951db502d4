#pragma once
// The library's exported entry points, as the host program calls them (all C symbols):
//
//   KRVIN_LibraryLoad()            once, right after the host loads the library
//   KRVIN_ThreadStart()            on every host thread before it runs a procedure of the
//                                  library (the loading thread included)
//   KRVIN_INIT(errors, ini)        once after loading; either argument may be null
//   ...the library's procedures, each on the thread that calls it...
//   KRVIN_ThreadEnd()              on every such thread before it ends
//   KRVIN_KILL()                   once before unloading
//   KRVIN_LibraryUnload()          once, right before the host unloads the library
//
// The host passes its command line once, before KRVIN_LibraryLoad, through the os kit's
// setCommandLine (or KRVIN_SetCommandLine when it reaches the library only by symbol).
#include "suite/sibling_objects.h"

#define KRVIN_EXPORT extern "C" __attribute__((visibility("default")))

KRVIN_EXPORT void KRVIN_SetCommandLine(const char* commandLine);
KRVIN_EXPORT void KRVIN_LibraryLoad();
KRVIN_EXPORT void KRVIN_LibraryUnload();
KRVIN_EXPORT void KRVIN_ThreadStart();
KRVIN_EXPORT void KRVIN_ThreadEnd();
KRVIN_EXPORT void KRVIN_INIT(krv::ErrorClass* errors, krv::INIClass* ini);
KRVIN_EXPORT void KRVIN_KILL();
