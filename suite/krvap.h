#pragma once
// The payables library.
#include "suite/sibling_objects.h"

extern "C" {
void KRVAP_INIT(krv::ErrorClass* errors, krv::INIClass* ini);
void KRVAP_KILL();
}

void BROWSEAPVENDOR();  // picks a vendor into the APVendor buffer
