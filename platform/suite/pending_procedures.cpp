// Procedures whose windows are still to come: each records its call and returns.
#include "platform/suite/call_log.h"
#include "platform/suite/krvap.h"
#include "platform/suite/krvar.h"
#include "platform/suite/krvdata.h"
#include "platform/suite/krveq.h"
#include "platform/suite/krvgl.h"
#include "platform/suite/krvjc.h"
#include "platform/suite/krvmisc.h"

// The rows, group and both numbers are ignored. Only the call is logged, so nothing is sent
// anywhere.
void SendTo_Window(const krv::ui::ListRows&, std::int32_t, const SendToGroup&, std::int32_t) {
    krv::suite::logCall("KRVDATA:SendTo_Window");
}
// Returns 0 for any path. The path is logged with the call so the request can still be traced.
std::int32_t GETFILEDATE(std::string_view path, std::uint8_t) { krv::suite::logCall("KRVDATA:GETFILEDATE", path); return 0; }
// Like GETFILEDATE, returns 0 for any path and logs the path it was asked about.
std::int32_t GETFILETIME(std::string_view path, std::uint8_t) { krv::suite::logCall("KRVDATA:GETFILETIME", path); return 0; }

// Posts nothing and changes no global state; only the call is logged.
void POSTINGCONTROL() { krv::suite::logCall("KRVMISC:POSTINGCONTROL"); }
void PREPOSTBACKUP() { krv::suite::logCall("KRVMISC:PREPOSTBACKUP"); }
void REPORTEXPORT() { krv::suite::logCall("KRVMISC:REPORTEXPORT"); }
// Returns empty text for any key; the key is logged with the call.
std::string GETCASE(std::string_view key) { krv::suite::logCall("KRVMISC:GETCASE", key); return {}; }
// Returns empty text for any topic and logs the topic. Nothing is played.
std::string PLAYTRAINING(std::string_view topic) { krv::suite::logCall("KRVMISC:PLAYTRAINING", topic); return {}; }
void UPDATENOTES() { krv::suite::logCall("KRVMISC:UPDATENOTES"); }
void BROWSENOTE() { krv::suite::logCall("KRVMISC:BROWSENOTE"); }
void LIMITPRINTNOTES() { krv::suite::logCall("KRVMISC:LIMITPRINTNOTES"); }
void UPDATEDROPLIST() { krv::suite::logCall("KRVMISC:UPDATEDROPLIST"); }
void UPDATELIMLIST() { krv::suite::logCall("KRVMISC:UPDATELIMLIST"); }
void BROWSELIMLISTUD() { krv::suite::logCall("KRVMISC:BROWSELIMLISTUD"); }
void STOREIMAGEFILE() { krv::suite::logCall("KRVMISC:STOREIMAGEFILE"); }
void EXTRACTIMAGEFILE() { krv::suite::logCall("KRVMISC:EXTRACTIMAGEFILE"); }
void DISPLAYMAP() { krv::suite::logCall("KRVMISC:DISPLAYMAP"); }

// Each of these browse and lookup procedures opens no window, changes no record and only logs its
// call.
void BROWSEAPVENDOR() { krv::suite::logCall("KRVAP:BROWSEAPVENDOR"); }
void BROWSEARCUST() { krv::suite::logCall("KRVAR:BROWSEARCUST"); }
void BROWSEEQHEADER() { krv::suite::logCall("KRVEQ:BROWSEEQHEADER"); }
void BROWSEEQCOST() { krv::suite::logCall("KRVEQ:BROWSEEQCOST"); }
// Logged under the same module prefix as its neighbour, so the call log groups both ledger browses
// together.
void BROWSEGLMASTER() { krv::suite::logCall("KRVGL:BROWSEGLMASTER"); }
void BROWSEGLFISCAL() { krv::suite::logCall("KRVGL:BROWSEGLFISCAL"); }
void BROWSEJCHEADER() { krv::suite::logCall("KRVJC:BROWSEJCHEADER"); }
void BROWSEJCCOST() { krv::suite::logCall("KRVJC:BROWSEJCCOST"); }
// Selects nothing; a caller that expects a chosen code or job receives no choice.
void CODETYPELOOKUP() { krv::suite::logCall("KRVJC:CODETYPELOOKUP"); }
void SELECTJOBBYNAME() { krv::suite::logCall("KRVJC:SELECTJOBBYNAME"); }
