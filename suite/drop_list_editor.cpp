// UPDATEDROPLIST: one value of the drop list named in REPORTFILTER ("INM Category"), in a
// window captioned with the list's name without its file prefix ("Category"). A new value
// starts as the text the caller left in the buffer.
#include "platform/runtime/core/fixed_string.h"
#include "records/file_managers.h"
#include "suite/call_log.h"
#include "suite/krvmisc.h"
#include "suite/record_form.h"

namespace {

// A drop list's name as a person reads it: "INM Category" is "Category".
std::string shownName(const std::string& list) {
    const std::size_t space = list.find(' ');
    return space == std::string::npos ? list : list.substr(space + 1);
}

}  // namespace

void UPDATEDROPLIST() {
    std::string list = krv::clip(krv::sub(GLO.REPORTFILTER.view(), 1, 20));
    krv::suite::logCall("KRVMISC:UPDATEDROPLIST", list);
    std::string typed = DPL.StringVal.clipped();
    krv::suite::runRecordForm({
        .procedureName = "UPDATEDROPLIST",
        .caption = shownName(list),
        .relation = RelateDropList,
        .entries = {{"?DPL:StringVal", "&Value:", krv::ui::bindVariable(DPL.StringVal), "@s30", true}},
        .prime =
            [list, typed] {
                DPL.FieldName = list;
                DPL.StringVal = typed;
            },
    });
}
