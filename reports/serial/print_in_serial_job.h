#pragma once
// Serialized Items by Job: for each job (of a format's job range), the events of the
// serial-numbered items charged to it, each row with its item and serial number, a page per
// job under a header naming it, for the format REPORTFILTER names.
#include "frame/module_hooks.h"

void PrintINSerialJob();
