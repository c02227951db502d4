// The job-cost library's pickers: a job, a cost code of the job named in JOBFIELD, and a
// cost code with its cost type for CODETYPEGROUPFIELD.
#include <algorithm>
#include <optional>
#include <string>

#include "platform/classlib/levels.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/cost_code_length.h"
#include "records/file_managers.h"
#include "records/vocabularies.h"
#include "suite/call_log.h"
#include "suite/failed_read_told.h"
#include "suite/krvjc.h"
#include "suite/record_list.h"

namespace {

// The menu of the cost types a cost code ends in, in the vocabulary's order: "L - Labor|...".
std::string costTypeMenu() {
    std::string menu;
    for (const krv::Term<krv::CostType>& type : krv::Vocabulary<krv::CostType>::terms)
        menu += (menu.empty() ? "" : "|") + std::string(type.stored) + " - " + std::string(type.shown);
    return menu;
}

krv::Response runCostCodePicker() {
    return krv::suite::runRecordList({
        .procedureName = "CODETYPELOOKUP",
        .caption = "Select a Cost Code",
        .relation = RelateJCCode,
        .key = JCCodeRecord::KeyCostCode,
        .locatorField = "JCD:CostCode",
        .columns = {{"Cost Code", 60, [] { return JCD.CostCode.clipped(); }},
                    {"Description", 160, [] { return JCD.Description.clipped(); }}},
    });
}

}  // namespace

void BROWSEJCHEADER() {
    krv::suite::logCall("KRVJC:BROWSEJCHEADER");
    krv::suite::runRecordList({
        .procedureName = "BROWSEJCHEADER",
        .caption = "Select a Job",
        .relation = RelateJCHeader,
        .key = JCHeaderRecord::KeyJobID,
        .locatorField = "JCH:JobID",
        .columns = {{"Job ID", 60, [] { return JCH.JobID.clipped(); }},
                    {"Job Name", 160, [] { return JCH.JobName.clipped(); }}},
    });
}

void BROWSEJCCOST() {
    krv::suite::logCall("KRVJC:BROWSEJCCOST", GLO.JOBFIELD.clipped());
    krv::suite::runRecordList({
        .procedureName = "BROWSEJCCOST",
        .caption = "Select a Cost Code of Job " + GLO.JOBFIELD.clipped(),
        .relation = RelateJCCost,
        .key = JCCostRecord::KeyJobCodeType,
        .locatorField = "JCC:CostCode",
        .columns = {{"Cost Code", 60, [] { return JCC.CostCode.clipped(); }},
                    {"Description", 160, [] { return JCC.Description.clipped(); }}},
        .ranges = {{"JCC:JobID", GLO.JOBFIELD.clipped()}},
    });
}

void CODETYPELOOKUP() {
    std::string given = GLO.CODETYPEGROUPFIELD.clipped();
    krv::suite::logCall("KRVJC:CODETYPELOOKUP", given);
    // The number is what precedes the type letter, as the item form's cost-code check reads it.
    krv::ReadStatus read;
    const std::optional<std::size_t> numberLength = krv::costCodeNumberLength(read);
    if (krv::suite::toldFailedRead(read)) return;
    JCD.CostCode = given.substr(0, std::min(*numberLength, given.size()));
    GLO.GLOBALREQUEST = krv::toByte(krv::Request::Select);
    if (runCostCodePicker() != krv::Response::Completed) return;
    const int type = krv::ui::popup(costTypeMenu());
    if (type < 1) return;
    std::string number = JCD.CostCode.clipped();
    number.resize(*numberLength, ' ');
    GLO.CODETYPEGROUPFIELD =
        number + std::string(krv::Vocabulary<krv::CostType>::terms.at(static_cast<std::size_t>(type - 1)).stored);
}
