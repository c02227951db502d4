#pragma once
// Whether the pick ticket form shows an assembly's component lines below its header. The
// choice is stored with the header (INAH.Expanded), so it holds for every user who opens the
// ticket afterwards.
#include <cstdint>

namespace krv {

// Flips INAH.Expanded of the assembly `assemblyId` (1 becomes 0, anything else 1) in one
// short write. An assembly no longer on file is nothing to do (0). A failed write shows the
// runtime's error text followed by " Saving INAsHd"; the runtime code.
int toggleAssemblyExpanded(std::uint32_t assemblyId);

}  // namespace krv
