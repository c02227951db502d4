/*
 * Defines the kit's per-thread globals and the mark that allows one open designer per session.
 * Each thread takes a lasting number from a counter shared by the whole process. The mark is an
 * atomic in the OpenDesigner object the session scope holds. It is set from 0 to the caller's
 * number, and only the thread that set it can clear it.
 */
#include "platform/kits/report_writer/frb_globals.h"

#include "platform/runtime/core/session_scope.h"

namespace FRB {

thread_local long REPORTEDITACTION = 0;
thread_local krv::FixedString<260> REPORTSEARCHPATH;
thread_local krv::FixedString<260> REPORTFILENAME;
thread_local long USESAVEDDEVMODE = 0;
thread_local krv::FixedString<32> LIBLANGUAGE{"English"};

namespace {

std::atomic<long> lastThreadNumber{0};

struct OpenDesigner {
    std::atomic<long> thread{0};
};

}  // namespace

std::atomic<long>& DESKTOPTHREAD() { return krv::sessionScope().get<OpenDesigner>().thread; }

long currentThreadNumber() {
    // Set once per thread on its first call. The counter starts at 0, so the first number handed
    // out is 1.
    thread_local const long number = ++lastThreadNumber;
    return number;
}

bool claimDesigner() {
    long open = 0;
    return DESKTOPTHREAD().compare_exchange_strong(open, currentThreadNumber());
}

void releaseDesigner() {
    long mine = currentThreadNumber();
    // The exchange fails and leaves the mark alone when another thread's number is there.
    DESKTOPTHREAD().compare_exchange_strong(mine, 0);
}

}  // namespace FRB
