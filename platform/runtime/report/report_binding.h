// Binds a report control to a variable: the control prints the variable's value at the
// moment its band prints, formatted with the control's picture (parsed once).
//
//   control.source = bindValue(INM.OnHand, "@n-15.4");
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/record_fields.h"
#include "platform/runtime/report/report_control.h"

namespace krv::report {

// The value of a record field or plain variable as the picture formats it.
template <class T>
auto plainValue(const T& variable) {
    if constexpr (requires { variable.view(); }) return variable.view();          // fixed strings
    else if constexpr (std::is_same_v<T, Byte>) return static_cast<int>(variable.value);
    else if constexpr (requires { variable.get(); }) return variable.get();       // numeric, date and time fields
    else if constexpr (std::is_convertible_v<T, std::string_view>) return std::string_view(variable);
    else return variable;                                                         // Decimal, numbers
}

// The variable must outlive the report.
template <class T>
TextSource bindValue(const T& variable, std::string_view picture) {
    return [&variable, parsed = Picture(picture)] { return parsed.format(plainValue(variable)); };
}

}  // namespace krv::report
