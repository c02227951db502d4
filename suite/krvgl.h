#pragma once
// The general-ledger library.
#include "suite/sibling_objects.h"

extern "C" {
void KRVGL_INIT(krv::ErrorClass* errors, krv::INIClass* ini);
void KRVGL_KILL();
}

void BROWSEGLMASTER();  // picks an account into the GLMaster buffer
void BROWSEGLFISCAL();  // picks a fiscal period into the GLFiscal buffer
