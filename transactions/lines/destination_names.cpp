/*
 * Resolves each of INTD's destination fields (job, equipment, cost category, account) to its
 * description. Each one primes the matching file's key from INTD and reads it through described,
 * which leaves the row in that file's buffer. A failed read is added to the caller's ReadStatus.
 */
#include "transactions/lines/destination_names.h"

#include "frame/form/fetched_row.h"
#include "records/file_managers.h"
#include "records/in_tk_det.h"

namespace krv {

std::string jobNameOf(ReadStatus& read) {
    return described(
        JCHeader, JCHeaderRecord::KeyJobID, [] { JCH.JobID = INTD.JobID; }, [] { return JCH.JobName.clipped(); }, read);
}

std::string equipmentNameOf(ReadStatus& read) {
    return described(
        EQHeader, EQHeaderRecord::KeyEquipmentID, [] { EQH.EquipmentID = INTD.EquipmentID; },
        [] { return EQH.Description.clipped(); }, read);
}

// The cost category is looked up in EQCode by CategoryID alone.
std::string costCategoryNameOf(ReadStatus& read) {
    return described(
        EQCode, EQCodeRecord::KeyCategoryID, [] { EQD.CategoryID = INTD.CostCategory; },
        [] { return EQD.Description.clipped(); }, read);
}

std::string accountNameOf(ReadStatus& read) {
    return described(
        GLMaster, GLMasterRecord::KeyAccount, [] { GLM.Account = INTD.Account; },
        [] { return GLM.Description.clipped(); }, read);
}

}  // namespace krv
