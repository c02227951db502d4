// A window whose list or tab cannot be read says so once, naming the file whose rows failed,
// and closes (or never opens): an empty or short list is never shown as if it were the data.
// Each damage is met by connections opened after it, as a host started on the company meets it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "items/browse_in_loc.h"
#include "tests/items/item_fixtures.h"
#include "tests/items/item_form_fixture.h"
#include "tests/support/raw_sql.h"
#include "tests/support/zeroed_page.h"

namespace krv::test {
namespace {

using ::testing::HasSubstr;

enum class Damage { PageZeroed, ColumnLost, NarrowerView };

struct UnreadableList {
    const char* name;
    const char* window;  // the procedure that lists the file
    const char* table;
    Damage damage;
    const char* column = "";  // the column lost
};

void PrintTo(const UnreadableList& list, std::ostream* out) { *out << list.name; }

class UnreadableLists : public ItemForm, public ::testing::WithParamInterface<UnreadableList> {
protected:
    void damage(const UnreadableList& list) {
        const std::string table = list.table;
        switch (list.damage) {
        case Damage::PageZeroed: zeroFirstPageOf(folder, table); break;
        case Damage::ColumnLost:
            closeSessionConnections();
            runSql(folder, "ALTER TABLE " + table + " DROP COLUMN " + list.column);
            break;
        case Damage::NarrowerView:
            closeSessionConnections();
            runSql(folder, "ALTER TABLE " + table + " RENAME TO Kept; CREATE VIEW " + table +
                               " AS SELECT rowid AS rowid, _Revision, RecordID FROM Kept");
            break;
        }
    }
};

TEST_P(UnreadableLists, TheWindowSaysSoOnceNamingTheFileAndDoesNotStayOpen) {
    const UnreadableList& list = GetParam();
    addStock("BOLT", "MAIN", "B2", "131");
    addStock("BOLT", "YARD", "", "4");
    damage(list);
    user.answerMessage(list.table, 1);
    if (std::string(list.window) == "UpdateINMaster") {
        EXPECT_EQ(run(Request::Change), Response::Cancelled);
    } else {
        GLO.GLOBALREQUEST = 0;
        ::BrowseINLoc();
    }
    user.expectDone();  // no step was scripted in the window: it did not wait for one
    EXPECT_EQ(user.messages().size(), 1u) << user.transcriptText();
    EXPECT_THAT(user.messages().front().request.text, HasSubstr(list.table));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, UnreadableLists,
    ::testing::Values(UnreadableList{"InStockPageZeroed", "UpdateINMaster", "INItem", Damage::PageZeroed},
                      UnreadableList{"InStockColumnLost", "UpdateINMaster", "INItem", Damage::ColumnLost,
                                     "QuantityCommitted"},
                      UnreadableList{"VendorPricingPageZeroed", "UpdateINMaster", "INVendor", Damage::PageZeroed},
                      // the prices are a list edited in place
                      UnreadableList{"PricingPageZeroed", "UpdateINMaster", "INPrice", Damage::PageZeroed},
                      UnreadableList{"LocationsPageZeroed", "BrowseINLoc", "INLoc", Damage::PageZeroed},
                      UnreadableList{"LocationsNarrowerView", "BrowseINLoc", "INLoc", Damage::NarrowerView}),
    [](const ::testing::TestParamInfo<UnreadableList>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace krv::test
