#include "records/globals.h"

SharedGlobals& sharedGlobals() {
    static SharedGlobals shared;
    return shared;
}

thread_local Globals GLO;
thread_local MailGlobals MM;
