// A stand-in for the module: its entry points and one procedure record, in the suite's
// call log, what they were called with and what the session looks like from inside.
#include <stdexcept>
#include <string>

#include "platform/runtime/data/data_session.h"
#include "records/globals.h"
#include "records/user_file.h"
#include "suite/call_log.h"
#include "suite/sibling_objects.h"

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

PROBE_EXPORT void KRVIN_SetCommandLine(const char* commandLine) {
    krv::suite::logCall("probe:SetCommandLine", commandLine);
}
PROBE_EXPORT void KRVIN_LibraryLoad() { krv::suite::logCall("probe:LibraryLoad"); }
PROBE_EXPORT void KRVIN_LibraryUnload() { krv::suite::logCall("probe:LibraryUnload"); }
PROBE_EXPORT void KRVIN_ThreadStart() { krv::suite::logCall("probe:ThreadStart"); }
PROBE_EXPORT void KRVIN_ThreadEnd() { krv::suite::logCall("probe:ThreadEnd"); }
PROBE_EXPORT void KRVIN_INIT(krv::ErrorClass* errors, krv::INIClass* ini) {
    krv::suite::logCall({.entry = "probe:INIT", .errorsGiven = errors != nullptr, .iniGiven = ini != nullptr, .argument = {}});
}
PROBE_EXPORT void KRVIN_KILL() { krv::suite::logCall("probe:KILL"); }

PROBE_EXPORT void ProbeSession() {
    krv::suite::logCall("probe:ProbeSession",
                        GLO.USERID.clipped() + "|" + USR.FirstName.clipped() + "|" + krv::dataFolder());
}

PROBE_EXPORT void ProbeThrows() { throw std::runtime_error("the probe gave up"); }
