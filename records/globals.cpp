/*
 * Defines each thread's GLO and MM and finds the session's shared queues.
 */
#include "records/globals.h"

#include "platform/runtime/core/session_scope.h"

SharedGlobals& sharedGlobals() { return krv::sessionScope().get<SharedGlobals>(); }

thread_local Globals GLO;
thread_local MailGlobals MM;
