/*
 * Asks the delete confirmation. Only button 1, Yes, gives true, so any other answer counts as No.
 */
#include "frame/delete_question.h"

#include "platform/runtime/ui/dialogs.h"

namespace krv {

bool deleteConfirmed() {
    return ui::message("Are you sure you want to delete the highlighted record?", "Confirm Delete",
                       ui::MessageIcon::Question, "&Yes|&No") == 1;
}

}  // namespace krv
