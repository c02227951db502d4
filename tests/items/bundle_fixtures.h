#pragma once
// Items with their components, vendor lines and vendors, for the bundle and purchasing tests.
#include <string>

#include "tests/items/item_fixtures.h"

namespace krv::test {

// An item of `type` ('N', 'A' or 'B') with its default purchase price.
inline void addTypedItem(const char* id, const char* description, char type, const char* defaultPrice = "0",
                         const char* unit = "EA") {
    insertRow(AccessINMaster, [&] {
        INM.ItemID = id;
        INM.Description = description;
        INM.AssemblyType = std::string(1, type);
        INM.DefaultPurchasePrice = Decimal::fromText(defaultPrice);
        INM.Unit = unit;
        INM.Active = 1;
    });
}

inline void addComponent(const char* parent, const char* member, double quantity, const char* unit = "EA") {
    insertRow(AccessINAsmbly, [&] {
        INA.ItemID = parent;
        INA.MemberItemID = member;
        INA.Quantity = quantity;
        INA.UnitName = unit;
    });
}

inline void addVendorLine(const char* item, unsigned vendorId, unsigned priority, const char* price,
                          const char* catalog = "", const char* unit = "EA", double factor = 1) {
    insertRow(AccessINVendor, [&] {
        INV.ItemID = item;
        INV.VendorID = vendorId;
        INV.Priority = priority;
        INV.Price = Decimal::fromText(price);
        INV.Catalog = catalog;
        INV.PurchaseUnit = unit;
        INV.ConversionFactor = factor;
    });
}

inline void addVendor(unsigned id, const char* name) {
    insertRow(AccessAPVendor, [&] {
        APV.VendorID = id;
        APV.VendorName = name;
    });
}

// Reads the item into the thread's INMaster buffer, as a caller of the bundle build does.
inline void loadItem(const char* id) {
    AccessINMaster.Open();
    INM.ItemID = id;
    EXPECT_TRUE(AccessINMaster.Fetch(INM.KeyItemID).found()) << id;
    AccessINMaster.Close();
}

}  // namespace krv::test
