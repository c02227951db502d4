#pragma once
// The number each window procedure gives its spell checker. Most windows have none of their
// own and set their checker up with 0.
//
//     spellProcedureNumber("UpdateINAsmbly");   // 77
#include <string_view>

namespace krv {

long spellProcedureNumber(std::string_view procedure);

}  // namespace krv
