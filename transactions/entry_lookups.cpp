/*
 * Finds one row of a file by key once a caller's lambda has primed the key fields in the file's
 * shared record buffer. Descriptions are built on top of that lookup, blank when the row is not
 * found. Location and area descriptions are two such uses.
 */
#include "transactions/entry_lookups.h"

#include "platform/runtime/core/thread_error.h"
#include "records/in_bin.h"
#include "records/in_loc.h"
#include "records/short_write.h"

namespace krv {

// A failed open answers false before the buffer is touched.
bool fetched(File& file, const KeyRef& key, const std::function<void()>& prime) {
    if (openFiles({&file}) != 0) return false;
    // Clearing before priming leaves the key fields the lambda does not set blank rather than
    // holding the last row's values.
    file.clear();
    prime();
    // clearError afterwards keeps a not-found from lingering as the thread's error.
    const bool found = file.get(key) == 0;
    clearError();
    return found;
}

std::string described(File& file, const KeyRef& key, const std::function<void()>& prime,
                      const std::function<std::string()>& text) {
    return fetched(file, key, prime) ? text() : std::string{};
}

std::string locationDescription(std::string_view locationId) {
    return described(INLoc, INLocRecord::KeyLocationID, [&] { INL.LocationID = locationId; },
                     [] { return INL.Description.clipped(); });
}

std::string areaDescription(std::string_view locationId, std::string_view areaId) {
    // An area is keyed by its location and its own id together (KeyLocBin), so both are primed.
    return described(INBin, INBinRecord::KeyLocBin, [&] {
        INBN.LocationID = locationId;
        INBN.BinID = areaId;
    }, [] { return INBN.Description.clipped(); });
}

}  // namespace krv
