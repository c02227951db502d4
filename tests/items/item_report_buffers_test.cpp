/*
 * Checks that runKeepingItemForm puts back the item form's buffer, the prompts row and the global
 * report limit after running a report that overwrites all three. Each case loads BOLT, types over
 * its buffer and runs a report that loads another item. A RecordID equal to BOLT's brings back
 * BOLT's stored description. A RecordID no row holds keeps the typed text. A last check runs the
 * same report on a cleared buffer for an item not on file.
 */
#include <gtest/gtest.h>

#include "items/item_report_buffers.h"
#include "records/globals.h"
#include "tests/items/bundle_fixtures.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

// A report that reads another item, another prompts row and sets its own report limit.
void wanderingReport() {
    // Loading OTHER overwrites INM, so the form's item has to come back from a copy made before
    // the report ran.
    test::loadItem("OTHER");
    USD = {};
    USD.U1 = "Report's prompt";
    GLO.GLOBALREPORTLIMIT = 1;
}

TEST(ItemReportBuffers, TheFormsItemPromptsAndReportLimitComeBackAfterAReport) {
    test::TempDataFolder folder;
    test::addTypedItem("BOLT", "Hex bolt", 'N');
    test::addTypedItem("OTHER", "Another item", 'N');
    test::loadItem("BOLT");
    const std::uint32_t boltRecord = INM.RecordID;

    struct Case {
        const char* what;
        std::uint32_t recordId;       // of the form's item
        const char* description;      // shown afterwards
    };
    const Case cases[] = {
        {"an item on file shows its stored values again", boltRecord, "Hex bolt"},
        {"a new item whose id another item has keeps what was typed", boltRecord + 100, "Typed, not saved"},
    };
    for (const Case& c : cases) {
        test::loadItem("BOLT");
        // The record id decides the case. BOLT's own id brings back the stored row, while an id
        // 100 past it matches no row, so the typed description must survive.
        INM.RecordID = c.recordId;
        INM.Description = "Typed, not saved";
        USD = {};
        USD.U1 = "Prompt edited";
        GLO.GLOBALREPORTLIMIT = 7;

        runKeepingItemForm(wanderingReport);

        EXPECT_EQ(INM.ItemID, "BOLT") << c.what;
        EXPECT_EQ(INM.RecordID, c.recordId) << c.what;
        EXPECT_EQ(INM.Description, c.description) << c.what;
        EXPECT_EQ(USD.U1, "Prompt edited") << c.what;
        EXPECT_EQ(GLO.GLOBALREPORTLIMIT, 7) << c.what;
    }

    // The cleared buffer keeps its default RecordID, and its id NEW is not on file, so both typed
    // values must come back as they were.
    INM = {};
    INM.ItemID = "NEW";
    INM.Description = "Not on file";
    runKeepingItemForm(wanderingReport);
    EXPECT_EQ(INM.ItemID, "NEW");
    EXPECT_EQ(INM.Description, "Not on file");
}

}  // namespace
}  // namespace krv
