#pragma once
// The receivables library.
#include "suite/sibling_objects.h"

extern "C" {
void KRVAR_INIT(krv::ErrorClass* errors, krv::INIClass* ini);
void KRVAR_KILL();
}

void BROWSEARCUST();  // picks a customer into the ARCust buffer
