/*
 * Runs a declared file drop list: Init binds the combo to a view of the source file, adds its
 * order and ranges, and registers it with the manager.
 */
#include "frame/form/declared_drop.h"

namespace krv::form {

DropRuntime::DropRuntime(const DropListPart& part, int control)
    : part_(part), control_(control), view_(part.source->file.file()) {}

void DropRuntime::Init(WindowManager& manager) {
    const DropListPart::Source& source = *part_.source;
    drop_.Init(control_, view_, source.shown.name(), manager);
    drop_.AddSortOrder(source.order);
    for (const auto& [field, value] : source.ranges) view_.AddRange(field.name(), RangeValue(value));
    drop_.askProcedure = part_.updateProcedure;
    manager.addItem(drop_);
}

}  // namespace krv::form
