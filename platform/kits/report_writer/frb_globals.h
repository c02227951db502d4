#pragma once
// The report-writer kit's globals ($FRB:: in the module's terms). The host sets them on a
// session's thread before it calls a procedure built on the kit; the one open designer is
// marked for the whole session (session_scope.h), which is the whole process on a desktop,
// and the mark goes with the session.
//
//     FRB::REPORTEDITACTION = 1;                    // the next call designs
//     FRB::REPORTFILENAME = "Item List.krvrpt";
//     if (!FRB::claimDesigner()) return;            // another designer is open
//     ...
//     FRB::releaseDesigner();
#include <atomic>

#include "platform/runtime/core/fixed_string.h"

namespace FRB {

extern thread_local long REPORTEDITACTION;                   // not 0: the next call designs
extern thread_local krv::FixedString<260> REPORTSEARCHPATH;  // folder of the report files
extern thread_local krv::FixedString<260> REPORTFILENAME;    // the report file, in that folder
extern thread_local long USESAVEDDEVMODE;                    // print with the saved printer settings
extern thread_local krv::FixedString<32> LIBLANGUAGE;        // the language of the kit's texts

// The number of the thread whose designer is open in the calling thread's session, 0 when
// none is.
std::atomic<long>& DESKTOPTHREAD();

// The calling thread's number (never 0).
long currentThreadNumber();
// Marks the calling thread's designer open in one step: false when a designer of its session
// is open already.
bool claimDesigner();
// Clears the mark of the calling thread's designer.
void releaseDesigner();

}  // namespace FRB
