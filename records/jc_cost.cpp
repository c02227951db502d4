/*
 * Declares the JCCost file of job budgets: its fields in storage order, the unique auto-numbered
 * RecordID key, and a non-unique key on JobID then CostCode. Each thread has its own JCC buffer
 * and JCCost file.
 */
#include "records/jc_cost.h"

const krv::FileDecl& JCCostRecord::declaration() {
    using R = JCCostRecord;
    static const krv::FileDecl decl{
        .name = "JCCost",
        .prefix = "JCC",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, RecordID), KRV_FIELD(R, JobID), KRV_FIELD(R, CostCode), KRV_FIELD(R, Description),
            KRV_FIELD(R, CURRENTBUDGET), KRV_FIELD(R, Quantity), KRV_FIELD(R, ItemID), KRV_FIELD(R, Inactive),
        },
        .keys = {
            {.name = "KeyRecordID", .components = {{"RecordID"}}, .unique = true, .autoNumber = true},
            {.name = "KeyJobCodeType", .components = {{"JobID"}, {"CostCode"}}},
        },
    };
    return decl;
}

thread_local JCCostRecord JCC;
thread_local krv::File JCCost(&JCCostRecord::declaration, &JCC);
