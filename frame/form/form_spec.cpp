/*
 * Builds one list column's layout text from its width, side, header, justification and picture.
 */
#include "frame/form/form_spec.h"

namespace krv::form {

std::string Column::format() const {
    return std::to_string(width) + side + "(2)|" + (isResizable ? "M" : "") + "*~" + header + "~" +
           headerJustification + picture + "@";
}

}  // namespace krv::form
