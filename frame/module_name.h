#pragma once
// The library's own names, as other parts of the suite know it.
#include <string_view>

namespace krv {

inline constexpr std::string_view moduleName = "krvin";
inline constexpr std::string_view moduleTarget = "krvin.DLL";   // the spell checker's project target

}  // namespace krv
