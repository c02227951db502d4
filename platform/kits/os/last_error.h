#pragma once
// The calling thread's Windows error code, as the Windows calls of this kit leave it.
#include <cstdint>
#include <string>

namespace krv {

std::uint32_t GetLastError();
void SetLastError(std::uint32_t code);

// The Windows code for an errno met on `nativePath`: a missing file whose folder exists is
// "file not found", a missing folder "path not found".
std::uint32_t windowsErrorFor(int errnoValue, const std::string& nativePath);

}  // namespace krv
