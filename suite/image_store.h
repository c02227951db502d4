#pragma once
// The pictures kept with Images rows (STOREIMAGEFILE and EXTRACTIMAGEFILE in krvmisc.h):
// the bytes of each picture are a blob in the company's ImageData table, keyed by the
// Images row's RecordID, beside the row itself.
#include <cstdint>
#include <optional>
#include <string>

namespace krv::suite {

// The picture kept for Images row `recordId`; nothing when none is kept (or it cannot be
// read, with the thread's error set).
std::optional<std::string> storedImage(std::uint32_t recordId);

}  // namespace krv::suite
