#pragma once
// The source place of a line that takes stock (an adjustment, a pick line): its location
// and its area, each looked up, picked and described beside its entry. The area is one of
// the location's, and its picker lists them with the stock of the line's item.
//
//     sourceLocation("?LOCATIONFROMDESC").promptAt(16, 70, 62, 10).at(84, 70, 50, 12).descriptionAt(172, 70, 240, 10),
#include <string>

#include "frame/form/form_declaration.h"

namespace krv {

// The entry of INTD.LocationFrom, its description shown in `description`.
form::FieldPart sourceLocation(std::string description);
// The entry of INTD.BinFrom, its description shown in `description`.
form::FieldPart sourceArea(std::string description);

}  // namespace krv
