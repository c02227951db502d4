/*
 * Declares the INTkDet file of ticket lines to the runtime: every INTkDetRecord field in storage
 * order, and four keys on TicketID, AssemblyID, DetailID and ItemID. Only DetailID is unique and
 * auto-numbered, so many lines may share a ticket, an assembly or an item. Each thread has its own
 * INTD buffer and INTkDet file.
 */
#include "records/in_tk_det.h"

const krv::FileDecl& INTkDetRecord::declaration() {
    using R = INTkDetRecord;
    // The order of the key list sets the indexes 0 to 3 that INTkDetRecord's KeyRefs name.
    // Reordering it would point those KeyRefs at other keys.
    static const krv::FileDecl decl{
        .name = "INTkDet",
        .prefix = "INTD",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, TicketID), KRV_FIELD(R, DetailID), KRV_FIELD(R, AssemblyID), KRV_FIELD(R, Type),
            KRV_FIELD(R, Reserved1), KRV_FIELD(R, LocationFrom), KRV_FIELD(R, BinFrom), KRV_FIELD(R, LocationTo),
            KRV_FIELD(R, BinTo), KRV_FIELD(R, JobID), KRV_FIELD(R, CostCode), KRV_FIELD(R, EquipmentID),
            KRV_FIELD(R, CostCategory), KRV_FIELD(R, ItemID), KRV_FIELD(R, Quantity), KRV_FIELD(R, ExtQuantity),
            KRV_FIELD(R, UnitCost), KRV_FIELD(R, NetSalesPrice), KRV_FIELD(R, Account), KRV_FIELD(R, SerialID),
            KRV_FIELD(R, ValueType), KRV_FIELD(R, SourceID), KRV_FIELD(R, Source), KRV_FIELD(R, GLTransID),
            KRV_FIELD(R, CostOfGoodsSold), KRV_FIELD(R, UnitName), KRV_FIELD(R, SourceInvoice), KRV_FIELD(R, Filled),
            KRV_FIELD(R, Reserved2),
        },
        .keys = {
            {.name = "KeyTicketID", .components = {{"TicketID"}}},
            {.name = "KeyAssemblyID", .components = {{"AssemblyID"}}},
            {.name = "KeyDetailID", .components = {{"DetailID"}}, .unique = true, .autoNumber = true},
            {.name = "KeyItemID", .components = {{"ItemID"}}},
        },
    };
    return decl;
}

thread_local INTkDetRecord INTD;
thread_local krv::File INTkDet(&INTkDetRecord::declaration, &INTD);
