#pragma once
// Values shared by the Windows calls of this kit. Handles are small integers from a
// registry, never pointers, so that they fit the module's 32-bit fields.
#include <cstdint>

namespace krv {

using WinHandle = std::int32_t;
inline constexpr WinHandle invalidHandleValue = -1;  // also HFILE_ERROR of _lcreat
inline constexpr std::uint32_t maxPath = 260;

// Windows error codes that the calls leave for GetLastError.
namespace winerror {
inline constexpr std::uint32_t success = 0;
inline constexpr std::uint32_t fileNotFound = 2;
inline constexpr std::uint32_t pathNotFound = 3;
inline constexpr std::uint32_t tooManyOpenFiles = 4;
inline constexpr std::uint32_t accessDenied = 5;
inline constexpr std::uint32_t invalidHandle = 6;
inline constexpr std::uint32_t notEnoughMemory = 8;
inline constexpr std::uint32_t generalFailure = 31;
inline constexpr std::uint32_t fileExists = 80;
inline constexpr std::uint32_t invalidParameter = 87;
inline constexpr std::uint32_t insufficientBuffer = 122;
inline constexpr std::uint32_t alreadyExists = 183;
}  // namespace winerror

}  // namespace krv
