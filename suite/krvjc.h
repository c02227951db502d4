#pragma once
// The job-cost library.
#include "suite/sibling_objects.h"

extern "C" {
void KRVJC_INIT(krv::ErrorClass* errors, krv::INIClass* ini);
void KRVJC_KILL();
}

void BROWSEJCHEADER();   // picks a job into the JCHeader buffer
void BROWSEJCCOST();     // picks a cost code of the job in JOBFIELD into the JCCost buffer
void CODETYPELOOKUP();   // picks a cost code and type into CODETYPEGROUPFIELD
void SELECTJOBBYNAME();  // picks one of the candidate jobs in RXQUEUE; the current row is the choice
