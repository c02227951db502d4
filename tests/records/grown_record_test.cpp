// A company whose system record was made before the record grew its pick-line switch opens
// as it stands: the switch's column is added, the row keeps its values and reads the switch
// off, the switch's default.
#include <gtest/gtest.h>

#include "platform/runtime/core/thread_error.h"
#include "records/short_write.h"
#include "records/systems.h"
#include "tests/support/raw_sql.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {
namespace {

TEST(GrownRecord, ASystemRecordMadeBeforeThePickLineSwitchReadsItOffAndKeepsItsValues) {
    TempDataFolder folder;
    runSql(folder,
           "CREATE TABLE Systems (_Revision INTEGER NOT NULL DEFAULT 0, CostingMethod TEXT, "
           "DefaultInventoryAccount TEXT, AutoTicketNumber INTEGER, NextTicketNumber INTEGER, AutoPONumber INTEGER, "
           "NextPONumber INTEGER, CompanyAddress1 TEXT, CompanyAddress2 TEXT, CompanyCity TEXT, CompanyState TEXT, "
           "CompanyZip TEXT, CompanyPhone TEXT, PrintCompanyPhone INTEGER, UseUniversalLogo INTEGER, "
           "InvoiceLogoID TEXT);"
           "INSERT INTO Systems (CostingMethod, NextTicketNumber, CompanyCity) VALUES ('F', 1200, 'Burlington')");

    ASSERT_EQ(openFiles({&Systems}), 0) << threadError().text;
    Systems.clear();
    ASSERT_EQ(Systems.set(), 0);
    ASSERT_EQ(Systems.next(), 0);
    EXPECT_EQ(SYS.CostingMethod.clipped(), "F");
    EXPECT_EQ(SYS.NextTicketNumber.get(), 1200);
    EXPECT_EQ(SYS.CompanyCity.clipped(), "Burlington");
    EXPECT_EQ(SYS.PickLineManualCost.value, 0);

    SYS.PickLineManualCost = 1;
    ASSERT_EQ(Systems.put(), 0);
    Systems.clear();
    ASSERT_EQ(Systems.set(), 0);
    ASSERT_EQ(Systems.next(), 0);
    EXPECT_EQ(SYS.PickLineManualCost.value, 1);
    EXPECT_EQ(SYS.NextTicketNumber.get(), 1200);
}

}  // namespace
}  // namespace krv::test
