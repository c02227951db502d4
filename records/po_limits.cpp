/*
 * Describes the POLimits file to the runtime and binds each thread's POL buffer to it; the fields
 * are listed in the struct's order, reserved bytes included.
 */
#include "records/po_limits.h"

// LimitID is unique and auto-numbered; a format's MemLimit favourites and LimList rows refer to it
// by LimitID together with LimitFile "POLimits", and the relations cascade their deletion from it.
const krv::FileDecl& POLimitsRecord::declaration() {
    using R = POLimitsRecord;
    // KeyReport is not unique, so two formats of one report may share a title; UserID is not part
    // of it, so every user's formats of a report sit together under it.
    static const krv::FileDecl decl{
        .name = "POLimits",
        .prefix = "POL",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, LimitID), KRV_FIELD(R, UserID), KRV_FIELD(R, Report), KRV_FIELD(R, ReportTitle),
            KRV_FIELD(R, ModifyDate), KRV_FIELD(R, SelectedDates), KRV_FIELD(R, DateLimitType),
            KRV_FIELD(R, DateFrom), KRV_FIELD(R, DateTo), KRV_FIELD(R, SelectedRef), KRV_FIELD(R, RefFrom),
            KRV_FIELD(R, RefTo), KRV_FIELD(R, SelectedJobs), KRV_FIELD(R, JobFrom), KRV_FIELD(R, JobTo),
            KRV_FIELD(R, SelectedPONumbers), KRV_FIELD(R, POFrom), KRV_FIELD(R, POTo), KRV_FIELD(R, SelectedVendors),
            KRV_FIELD(R, VendorFrom), KRV_FIELD(R, VendorTo), KRV_FIELD(R, SelectedCostCodes),
            KRV_FIELD(R, CostCodeFrom), KRV_FIELD(R, CostCodeTo), KRV_FIELD(R, SelectedEquipment),
            KRV_FIELD(R, EqFrom), KRV_FIELD(R, EqTo), KRV_FIELD(R, Unreconciled), KRV_FIELD(R, PartiallyReconciled),
            KRV_FIELD(R, FullyReconciled), KRV_FIELD(R, Sequence), KRV_FIELD(R, SortDetail),
            KRV_FIELD(R, SelectedCat), KRV_FIELD(R, CatFrom), KRV_FIELD(R, CatTo), KRV_FIELD(R, Locked),
            KRV_FIELD(R, Reserved1), KRV_FIELD(R, Reserved2), KRV_FIELD(R, Orientation), KRV_FIELD(R, ColorCoding),
        },
        .keys = {
            {.name = "KeyLimitID", .components = {{"LimitID"}}, .unique = true, .autoNumber = true},
            // The formats of one report, in title order.
            {.name = "KeyReport", .components = {{"Report"}, {"ReportTitle"}}},
        },
    };
    return decl;
}

thread_local POLimitsRecord POL;
thread_local krv::File POLimits(&POLimitsRecord::declaration, &POL);
