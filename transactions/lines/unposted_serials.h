#pragma once
// The serial numbers unposted lines hold, gathered afresh for USEDSERIALID when the pick-ticket
// batches open: the serial ids of the plain lines and assembly components of every unposted
// ticket, of every batch and of the adjustments alike, so that no line form offers one of
// them again.
#include "platform/runtime/data/read_status.h"

namespace krv {

// Replaces USEDSERIALID's rows by those serial ids, each once. Reads INTicket, INTkDet and
// INAsHd (opened when closed); a read that fails ends the gathering with the ids read so far,
// and is returned for the caller to tell.
ReadStatus collectUnpostedSerials();

}  // namespace krv
