#include "frame/form/field_ref.h"

#include <stdexcept>

namespace krv::form {

std::string FieldRef::name() const { return std::string(file().prefix) + ":" + std::string(decl().name); }

FieldRef fieldAt(const FileDecl& (*file)(), std::size_t offset) {
    const auto& fields = file().fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].offset == offset) return {file, static_cast<int>(i + 1)};
    throw std::logic_error("not a declared field of " + std::string(file().name));
}

}  // namespace krv::form
