// The INIT and KILL entries of the suite's libraries. The substitutes keep no state of their
// own between them; each call is recorded with which of the host's objects it received.
#include "suite/call_log.h"
#include "suite/krvap.h"
#include "suite/krvar.h"
#include "suite/krvdata.h"
#include "suite/krveq.h"
#include "suite/krvgl.h"
#include "suite/krvjc.h"
#include "suite/krvmisc.h"

namespace {

void logInit(const char* entry, krv::ErrorClass* errors, krv::INIClass* ini) {
    krv::suite::logCall({.entry = entry, .errorsGiven = errors != nullptr, .iniGiven = ini != nullptr, .argument = {}});
}

}  // namespace

#define KRV_SIBLING_LIFE_CYCLE(LIB)                                                                       \
    extern "C" void LIB##_INIT(krv::ErrorClass* errors, krv::INIClass* ini) { logInit(#LIB ":INIT", errors, ini); } \
    extern "C" void LIB##_KILL() { krv::suite::logCall(#LIB ":KILL"); }

KRV_SIBLING_LIFE_CYCLE(KRVDATA)
KRV_SIBLING_LIFE_CYCLE(KRVMISC)
KRV_SIBLING_LIFE_CYCLE(KRVJC)
KRV_SIBLING_LIFE_CYCLE(KRVAP)
KRV_SIBLING_LIFE_CYCLE(KRVAR)
KRV_SIBLING_LIFE_CYCLE(KRVEQ)
KRV_SIBLING_LIFE_CYCLE(KRVGL)
