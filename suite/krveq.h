#pragma once
// The equipment library.
#include "suite/sibling_objects.h"

extern "C" {
void KRVEQ_INIT(krv::ErrorClass* errors, krv::INIClass* ini);
void KRVEQ_KILL();
}

void BROWSEEQHEADER();  // picks a piece of equipment into the EQHeader buffer
void BROWSEEQCOST();    // picks a cost category of the equipment in EQUIPFIELD into the EQCost buffer
