// The shared library's own unit: the exported entry points come whole from the areas it
// links (see module_hooks.h for the host's side of them).
#include "frame/module_hooks.h"
