#pragma once
// The location the area tests start from.
#include "tests/items/item_fixtures.h"

namespace krv::test {

// "MAIN", the main warehouse, with its areas A1, B2 and C3.
inline void addMainWarehouse() {
    addLocation("MAIN", "Main warehouse");
    addArea("MAIN", "A1", "Aisle one");
    addArea("MAIN", "B2", "Bay two");
    addArea("MAIN", "C3", "Cage three");
}

}  // namespace krv::test
