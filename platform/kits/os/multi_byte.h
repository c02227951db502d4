#pragma once
// MultiByteToWideChar for the code pages the module uses: 0 (the system code page, which is
// Windows-1252 here), 1252 and 65001 (UTF-8; malformed bytes become U+FFFD). Flags are taken
// for the call's shape and not used.
#include <cstdint>

namespace krv {

inline constexpr std::uint32_t codePageAnsi = 0;
inline constexpr std::uint32_t codePageWindows1252 = 1252;
inline constexpr std::uint32_t codePageUtf8 = 65001;

// `length` -1 reads up to and including the terminating NUL. With `wideLength` 0 returns the
// UTF-16 units needed; otherwise the units written, or 0 (GetLastError says why) when the
// buffer is too small or the code page is unknown.
int MultiByteToWideChar(std::uint32_t codePage, std::uint32_t flags, const char* text, int length, char16_t* wide,
                        int wideLength);

}  // namespace krv
