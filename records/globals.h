#pragma once
// The shared global variables. Every global is reached through `GLO` (`GLO.GLOBALREQUEST`,
// `GLO.PRINTPREVIEW`) and the mail addressee through `MM` (`MM.TOADDRESS`).
//
// Each thread runs one user's session, so the variables that carry a call's parameters and
// the session's settings are per thread; a new thread starts with them cleared and its host
// sets the session's values. The tag queues and the export rows are one per session
// (platform/runtime/core/session_scope.h): every thread of a session refers to the same
// queues, which guard themselves with their own mutexes, and a desktop process is one
// session. A thread's `GLO` takes the queues of the scope its thread is bound to when the
// thread first uses it.
#include <cstdint>
#include <string>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/queue.h"
#include "records/rx_queue.h"

// One tagged id: a batch id in TAGQUE, a note id in TAGQUE2.
struct TagQueueRow {
    std::int32_t ID = 0;
};

// The queues every thread of a session shares.
struct SharedGlobals {
    RxQueue RXQUEUE;
    krv::SharedQueue<TagQueueRow> TAGQUE;   // tagged batch ids, in ascending order
    krv::SharedQueue<TagQueueRow> TAGQUE2;  // tagged note ids, in ascending order
};

// The calling thread's session's queues.
SharedGlobals& sharedGlobals();

struct Globals {
    // Procedure calls: 1 insert, 2 change, 3 delete, 4 select, 6 view; 1 completed, 2 cancelled.
    std::uint8_t GLOBALREQUEST = 0;
    std::uint8_t GLOBALRESPONSE = 0;

    // Parameters handed to procedures.
    krv::FixedString<3000> REPORTFILTER;  // a saved format's LimitID, an id, a filter expression
    krv::FixedString<10> JOBFIELD;        // a location id, a job id, a note type
    std::uint16_t GLOBALREPORTLIMIT = 0;  // the favourite chosen; also the bundle tree's expand flag
    krv::PackedDecimal<11, 2> DECIMALVARIABLE;  // a saved format's LimitID or a ticket id
    krv::FixedString<10> EQUIPFIELD;            // the equipment whose cost categories are listed
    krv::FixedString<14> CODETYPEGROUPFIELD;    // a cost code, handed over and back
    double INCREMENT = 0;                       // a popup position: x + y / 1000
    std::uint8_t POSTTYPE = 0;                  // 11 pick tickets, 13 adjustments; 99 back = posted

    // Report output.
    krv::FixedString<260> PDFFILENAME;  // the PDF being written; also an extracted image's path
    std::uint8_t EMAILME = 0;           // set by the previewer's mail button
    std::uint8_t EXPORTME = 0;          // set by the previewer's export button
    std::uint8_t PRINTPREVIEW = 1;      // 1 preview, 0 print directly for one run
    std::uint8_t PREVIEWZOOM = 0;       // the previewer's starting zoom
    krv::FixedString<100> REPORTFOOTERMESSAGE;

    // The session: product, user, company, folders and window settings.
    krv::FixedString<30> GNAME{"Korvale"};  // the product name some messages begin with
    krv::FixedString<3> USERID;
    krv::FixedString<5> COMPANYID;
    krv::FixedString<40> COMPANYNAME;
    krv::FixedString<260> DATAPATH;
    krv::FixedString<260> CONTROLPATH;
    krv::FixedString<260> INIPATH;
    krv::FixedString<260> APPDATAFOLDER;
    krv::FixedString<260> HELPNAME;
    std::uint8_t JOBIDLEN = 0;     // characters of a job id
    std::uint8_t COSTCODELEN = 0;  // characters of a cost-code number before its type letter
    std::uint8_t OPENMAX = 0;      // 1: a list of more than 16 rows grows the window to MAXHEIGHT
    std::int32_t MAXHEIGHT = 0;
    std::int32_t STARTX = 0;  // where windows open
    std::int32_t STARTY = 0;
    std::uint8_t LOGUSERACTIVITY = 0;  // 2: inserts, changes and deletes are logged
    std::uint8_t EASYAUTOENTRY = 0;    // auto-completion of entries on or off

    // The session's queues.
    RxQueue& RXQUEUE = sharedGlobals().RXQUEUE;
    krv::SharedQueue<TagQueueRow>& TAGQUE = sharedGlobals().TAGQUE;
    krv::SharedQueue<TagQueueRow>& TAGQUE2 = sharedGlobals().TAGQUE2;
};

// The addressee and subject of a report mailed as a PDF.
struct MailGlobals {
    krv::FixedString<255> TOADDRESS;  // one or more addresses
    krv::FixedString<100> TONAME;
    krv::FixedString<255> SUBJECT;
};

extern thread_local Globals GLO;
extern thread_local MailGlobals MM;
