#pragma once
// The item fields the tests' item rows name most, set in one call on the thread's INMaster
// buffer; a field left out keeps what the buffer holds (a primed row's default).
//
//     insertRow(AccessINMaster, [] {
//         fillItem({.id = "BOLT", .description = "Hex bolt", .unit = "EA", .type = "N"});
//         INM.Active = 1;
//     });
#include "records/in_master.h"

namespace krv::test {

struct ItemFields {
    const char* id = nullptr;
    const char* description = nullptr;
    const char* unit = nullptr;
    const char* type = nullptr;   // the assembly type: "N" none, "A" assembly, "B" bundle
    const char* glAccount = nullptr;
    const char* location = nullptr;
    const char* area = nullptr;
};

inline void fillItem(const ItemFields& item) {
    if (item.id) INM.ItemID = item.id;
    if (item.description) INM.Description = item.description;
    if (item.unit) INM.Unit = item.unit;
    if (item.type) INM.AssemblyType = item.type;
    if (item.glAccount) INM.GLAccount = item.glAccount;
    if (item.location) INM.Location = item.location;
    if (item.area) INM.Bin = item.area;
}

}  // namespace krv::test
