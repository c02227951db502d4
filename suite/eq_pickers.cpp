// The equipment library's pickers: a piece of equipment, and a cost category of the
// equipment named in EQUIPFIELD.
#include "records/file_managers.h"
#include "suite/call_log.h"
#include "suite/krveq.h"
#include "suite/record_list.h"

// Equipment in EquipmentID order, located by EQH:EquipmentID.
void BROWSEEQHEADER() {
    krv::suite::logCall("KRVEQ:BROWSEEQHEADER");
    krv::suite::runRecordList({
        .procedureName = "BROWSEEQHEADER",
        .caption = "Select Equipment",
        .relation = RelateEQHeader,
        .key = EQHeaderRecord::KeyEquipmentID,
        .locatorField = "EQH:EquipmentID",
        .columns = {{"Equipment ID", 60, [] { return EQH.EquipmentID.clipped(); }},
                    {"Description", 160, [] { return EQH.Description.clipped(); }}},
    });
}

// EQUIPFIELD is read when the call is made: it is the logged argument, part of the caption, and
// the range value.
void BROWSEEQCOST() {
    krv::suite::logCall("KRVEQ:BROWSEEQCOST", GLO.EQUIPFIELD.clipped());
    // The range limits the list to the cost categories whose EQC:EquipmentID matches EQUIPFIELD,
    // in CostCategory order. The locator searches on EQC:CostCategory within that range.
    krv::suite::runRecordList({
        .procedureName = "BROWSEEQCOST",
        .caption = "Select a Cost Category of " + GLO.EQUIPFIELD.clipped(),
        .relation = RelateEQCost,
        .key = EQCostRecord::KeyCostCategory,
        .locatorField = "EQC:CostCategory",
        .columns = {{"Category", 60, [] { return EQC.CostCategory.clipped(); }},
                    {"Description", 160, [] { return EQC.Description.clipped(); }}},
        .ranges = {{"EQC:EquipmentID", GLO.EQUIPFIELD.clipped()}},
    });
}
