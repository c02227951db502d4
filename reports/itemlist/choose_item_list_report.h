#pragma once
// The report files of the item list, for a person to pick one: the files in the company's
// Reports folder (FRB::REPORTSEARCHPATH) with their report names. In print mode (the host
// leaves FRB::REPORTEDITACTION 0) Print prints the highlighted file; in design mode (1)
// Design opens it in the designer and New designs a new report. Download hands a file to the
// person; Upload takes a report file from them into the folder once it reads as one.
#include "frame/module_hooks.h"

KRVIN_EXPORT void ChooseItemListReport();
