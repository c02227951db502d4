#pragma once
// A person's input as the page posts it (form fields) turned into the runtime's action:
//   kind=key&key=13&control=4            kind=type&control=4&text=Lima&replace=1
//   kind=click&control=7&row=3&column=2&zone=row&button=2&double=1&mods=256
//   kind=drag&control=7&row=3&target=9&targetRow=1&mods=512
//   kind=tab&control=12   kind=choose&control=5&row=2   kind=close   kind=resize&width=&height=
//   kind=scroll&control=7&row=41   (the list's first row in view)
//   kind=design&control=12&text={"op":"move","dx":10,"dy":0}   (a command on a design surface)
// Any of them may carry seq=N, the page's count of its inputs (UserAction::number).
#include <map>
#include <optional>
#include <string>

#include "platform/runtime/ui/user_action.h"

namespace krv::web {

using Params = std::multimap<std::string, std::string>;

// The action, or nothing with `error` set when the fields do not make one.
std::optional<ui::UserAction> actionFromParams(const Params& params, std::string* error = nullptr);

// The value of field `name`, empty when it is missing.
std::string param(const Params& params, const std::string& name);

}  // namespace krv::web
