/*
 * Declares the INMaster item catalogue file and gives each thread two item buffers, INM and INM1,
 * each with its own file object over the same declaration, so two items can be held at once.
 */
#include "records/in_master.h"

// Returns the single declaration that both INMaster and INMasterAlias use; ItemID is unique, so
// each item id has one catalogue row, and key order matches the header's KeyItemID 0 and
// KeyRecordID 1.
const krv::FileDecl& INMasterRecord::declaration() {
    using R = INMasterRecord;
    // Built once on first call and shared by both file objects. The field list follows the struct
    // order, reserved blocks included, and recordSize is the 1203 bytes asserted in the header.
    static const krv::FileDecl decl{
        .name = "INMaster",
        .prefix = "INM",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, RecordID), KRV_FIELD(R, ItemID), KRV_FIELD(R, Description), KRV_FIELD(R, UPC),
            KRV_FIELD(R, Unit), KRV_FIELD(R, SellUnit1), KRV_FIELD(R, SellUnit2), KRV_FIELD(R, SellUnit3),
            KRV_FIELD(R, Quantity), KRV_FIELD(R, SerialNo), KRV_FIELD(R, Weight), KRV_FIELD(R, Warehouse),
            KRV_FIELD(R, Location), KRV_FIELD(R, Bin), KRV_FIELD(R, AltItemID), KRV_FIELD(R, ABCRanking),
            KRV_FIELD(R, LastCost), KRV_FIELD(R, EvalMethod), KRV_FIELD(R, Category), KRV_FIELD(R, Hazardous),
            KRV_FIELD(R, GLAccount), KRV_FIELD(R, IncomeAccount), KRV_FIELD(R, Taxable), KRV_FIELD(R, CostCode),
            KRV_FIELD(R, OnHand), KRV_FIELD(R, OnOrder), KRV_FIELD(R, Reserved1), KRV_FIELD(R, OnHandDeduction),
            KRV_FIELD(R, Reserved2), KRV_FIELD(R, ReOrderLevel), KRV_FIELD(R, MinStockingLevel),
            KRV_FIELD(R, DateChanged), KRV_FIELD(R, DefaultPickMethod), KRV_FIELD(R, Serialized),
            KRV_FIELD(R, AverageCost), KRV_FIELD(R, StandardCost),
            KRV_FIELD(R, UD1), KRV_FIELD(R, UD2), KRV_FIELD(R, UD3), KRV_FIELD(R, UD4), KRV_FIELD(R, UD5),
            KRV_FIELD(R, UD6), KRV_FIELD(R, UD7), KRV_FIELD(R, UD8), KRV_FIELD(R, UD9), KRV_FIELD(R, UD10),
            KRV_FIELD(R, UD11), KRV_FIELD(R, UD12), KRV_FIELD(R, UD13), KRV_FIELD(R, UD14), KRV_FIELD(R, UD15),
            KRV_FIELD(R, Active), KRV_FIELD(R, Exempt), KRV_FIELD(R, Labor), KRV_FIELD(R, AssemblyType),
            KRV_FIELD(R, POSScreenMsg), KRV_FIELD(R, POSPrintMsg), KRV_FIELD(R, Reserved3), KRV_FIELD(R, Reserved4),
            KRV_FIELD(R, DefaultPurchasePrice),
        },
        .keys = {
            {.name = "KeyItemID", .components = {{"ItemID"}}, .unique = true},
            {.name = "KeyRecordID", .components = {{"RecordID"}}, .unique = true, .autoNumber = true},
        },
    };
    return decl;
}

thread_local INMasterRecord INM;
thread_local INMasterRecord INM1;
// Both files are thread_local, so each thread has its own pair of buffers and file objects.
thread_local krv::File INMaster(&INMasterRecord::declaration, &INM);
thread_local krv::File INMasterAlias(&INMasterRecord::declaration, &INM1);
