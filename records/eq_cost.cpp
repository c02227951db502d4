/*
 * Declares the EQCost file, whose one unique key pairs equipment id with cost category, so a
 * category appears once per piece of equipment; also defines the thread's EQC buffer and File.
 */
#include "records/eq_cost.h"

const krv::FileDecl& EQCostRecord::declaration() {
    using R = EQCostRecord;
    static const krv::FileDecl decl{
        .name = "EQCost",
        .prefix = "EQC",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, EquipmentID), KRV_FIELD(R, CostCategory), KRV_FIELD(R, Description),
        },
        .keys = {
            {.name = "KeyCostCategory", .components = {{"EquipmentID"}, {"CostCategory"}}, .unique = true},
        },
    };
    return decl;
}

thread_local EQCostRecord EQC;
thread_local krv::File EQCost(&EQCostRecord::declaration, &EQC);
