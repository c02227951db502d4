#pragma once
// The product's name, which the module's messages begin with ("Korvale has determined ...").
// The data library keeps it for each session beside the other globals.
#include "platform/runtime/core/fixed_string.h"

extern thread_local krv::FixedString<30> GNAME;
