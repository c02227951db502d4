#pragma once
// The suite's library of shared procedures.
#include <string>
#include <string_view>

#include "suite/sibling_objects.h"

extern "C" {
void KRVMISC_INIT(krv::ErrorClass* errors, krv::INIClass* ini);
void KRVMISC_KILL();
}

void POSTINGCONTROL();  // posts the batches tagged in TAGQUE of POSTTYPE; 99 in POSTTYPE when posted
void PREPOSTBACKUP();   // backs the company's data up before posting
void REPORTEXPORT();    // writes the export rows in RXQUEUE
std::string GETCASE(std::string_view key);         // "000"+field reads, "DEF"/"CAP"/"UPR"+field stores
std::string PLAYTRAINING(std::string_view topic);  // plays the training video of a topic
void UPDATENOTES();                                // inserts, changes or deletes one Notes row (GLOBALREQUEST)
void BROWSENOTE();                                 // browses the notes of JOBFIELD / REPORTFILTER
void LIMITPRINTNOTES();                            // prints the notes tagged in TAGQUE2
void UPDATEDROPLIST();    // inserts or changes one value of the drop list named in REPORTFILTER
void UPDATELIMLIST();     // edits a saved format's list limits
void BROWSELIMLISTUD();   // edits a saved format's user-defined field limits
void STOREIMAGEFILE();    // keeps the picture file of the Images buffer with its row
void EXTRACTIMAGEFILE();  // writes the Images buffer's picture to a temporary file named in PDFFILENAME
void DISPLAYMAP();        // shows a map of the address in the buffer named by JOBFIELD
