#pragma once
// The names a person may place on the item list: the field dictionary handed to the kit and
// the expression bindings of its names (every INM: and INV: field read from the thread's
// record buffers with its declared type, and CompanyName from COMPANYNAME).
//
//     const std::string& text = itemListDictionary();   // 1886 characters
//     bindItemListNames(Bindings::current());
#include <string>

#include "platform/runtime/core/bindings.h"

namespace krv {

const std::string& itemListDictionary();

void bindItemListNames(Bindings& bindings);

}  // namespace krv
