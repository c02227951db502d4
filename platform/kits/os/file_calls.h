#pragma once
// File calls on paths in the module's Windows form. Failures return the Windows failure
// value and leave the reason for GetLastError. Share modes are taken but not enforced:
// this system has no mandatory locks between processes.
#include <cstdint>

#include "platform/kits/os/windows_types.h"

namespace krv {

inline constexpr std::uint32_t genericRead = 0x80000000;
inline constexpr std::uint32_t genericWrite = 0x40000000;
inline constexpr std::uint32_t fileShareRead = 0x1;
inline constexpr std::uint32_t fileShareWrite = 0x2;
inline constexpr std::uint32_t createNew = 1;
inline constexpr std::uint32_t createAlways = 2;
inline constexpr std::uint32_t openExisting = 3;
inline constexpr std::uint32_t openAlways = 4;
inline constexpr std::uint32_t truncateExisting = 5;
inline constexpr std::uint32_t fileAttributeNormal = 0x80;
inline constexpr std::uint32_t invalidFileSize = 0xFFFFFFFF;

// `security` and `templateFile` are accepted for the call's shape and must be null/0.
WinHandle CreateFileA(const char* fileName, std::uint32_t desiredAccess, std::uint32_t shareMode,
                      const void* security, std::uint32_t creationDisposition,
                      std::uint32_t flagsAndAttributes, WinHandle templateFile);
bool ReadFile(WinHandle file, void* buffer, std::uint32_t bytesToRead, std::uint32_t* bytesRead,
              void* overlapped);
// The low 32 bits of the size; the high ones go to `sizeHigh` when given.
std::uint32_t GetFileSize(WinHandle file, std::uint32_t* sizeHigh);
bool CloseHandle(WinHandle handle);

// Creates the file empty (or empties it) and opens it for reading and writing; attribute 0
// is a normal file, other attributes are not kept.
WinHandle _lcreat(const char* pathName, int attribute);
WinHandle _lclose(WinHandle file);  // 0, or invalidHandleValue for an unknown handle

}  // namespace krv
