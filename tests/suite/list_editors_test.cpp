/*
 * Drives the drop-list and limit-list editors through a scripted user and checks the rows they
 * leave. UPDATEDROPLIST takes the list name from GLO.REPORTFILTER and the value from
 * DPL.StringVal, and reports the user's choice in GLO.GLOBALRESPONSE. The limit editors take the
 * limit file from GLO.JOBFIELD and the limit type from GLO.REPORTFILTER.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/runtime/ui/keys.h"
#include "records/file_managers.h"
#include "suite/krvmisc.h"
#include "suite_fixture.h"

namespace krv::test {
namespace {

using DropListEditorTest = SuiteTest;

TEST_F(DropListEditorTest, ANewValueJoinsTheNamedListAndABlankOneIsRefused) {
    GLO.REPORTFILTER = "INM Category";
    DPL.StringVal = "Fasteners";  // what the user typed into the combo
    GLO.GLOBALREQUEST = 1;
    user.in("Category").press(ui::key::enter);  // captioned as the list is named; Enter is OK
    UPDATEDROPLIST();
    EXPECT_EQ(GLO.GLOBALRESPONSE, 1);

    DPL.StringVal.clear();
    GLO.GLOBALREQUEST = 1;
    user.in("UPDATEDROPLIST").click("?OK")
        .answerMessage("", 1)  // the class library's warning of a required field left blank
        .in("UPDATEDROPLIST").click("?Cancel");
    UPDATEDROPLIST();
    // OK refuses a blank value, so the only way out is Cancel, which gives response 2.
    EXPECT_EQ(GLO.GLOBALRESPONSE, 2);

    AccessDropList.Open();
    ASSERT_EQ(AccessDropList.UseFile(), Level::Benign);
    // There is one row because Fasteners was added under the list's name and the blank value never
    // was.
    EXPECT_EQ(DropList.records(), 1);
    ASSERT_EQ(DropList.set(), 0);
    ASSERT_EQ(DropList.next(), 0);
    EXPECT_EQ(DPL.FieldName, "INM Category");
    EXPECT_EQ(DPL.StringVal, "Fasteners");
    AccessDropList.Close();
}

class LimitListTest : public SuiteTest {
protected:
    // Each test starts with a format 8 row, so it can check that editing another format leaves
    // that row alone.
    LimitListTest() {
        AccessLimList.Open();
        EXPECT_EQ(AccessLimList.UseFile(), Level::Benign);
        addLimit(8, "VendorID", "", 99);  // another format's list
    }
    ~LimitListTest() override { AccessLimList.Close(); }

    static void addLimit(std::uint32_t format, const char* type, const char* text, int number) {
        AccessLimList.PrimeRecord();
        LL.LimitFile = "POLimits";
        LL.LimitID = format;
        LL.LimitType = type;
        LL.StringValue = text;
        LL.NumericValue = number;
        EXPECT_EQ(AccessLimList.Insert(), Level::Benign);
    }

    // Every limit as "format/type/text/number".
    static std::vector<std::string> limits() {
        std::vector<std::string> rows;
        EXPECT_EQ(LimList.set(), 0);
        while (LimList.next() == 0) {
            rows.push_back(std::to_string(LL.LimitID.get()) + "/" + LL.LimitType.clipped() + "/" +
                           LL.StringValue.clipped() + "/" + std::to_string(LL.NumericValue.get()));
        }
        return rows;
    }
};

TEST_F(LimitListTest, VendorNumbersAreKeptForTheFormatInTheBuffer) {
    addLimit(7, "VendorID", "", 10);
    POL.LimitID = 7;
    GLO.JOBFIELD = "POLimits";
    GLO.REPORTFILTER = "VendorID";
    user.in("UPDATELIMLIST").click("?Insert")
        .in("UPDATELIMLISTFORM").type("?LL:NumericValue", "20").click("?OK")
        .in("UPDATELIMLIST").clickRow("?List", 1).click("?Delete")
        .in("UPDATELIMLIST").click("?Close");

    UPDATELIMLIST();

    user.expectDone();
    // Row 1 of the list was the seeded 10 for format 7, since that is the row now gone. The new 20
    // was inserted for format 7 as set in POL.LimitID, and format 8's row is untouched.
    EXPECT_EQ(limits(), (std::vector<std::string>{"8/VendorID//99", "7/VendorID//20"}));
}

TEST_F(LimitListTest, UserDefinedLimitsNameAFieldFromOneToFifteen) {
    // Here the format comes from GLO.DECIMALVARIABLE. Field number 16 is refused with a message,
    // and the corrected 3 is saved with its text.
    GLO.DECIMALVARIABLE = Decimal(7);
    GLO.JOBFIELD = "POLimits";
    GLO.REPORTFILTER = "INMasterUD";
    user.in("BROWSELIMLISTUD").click("?Insert")
        .in("UPDATELIMLISTUD").type("?LL:NumericValue", "16").type("?LL:StringValue", "Blue").click("?OK")
        .answerMessage("The field number must be from 1 to 15.", 1)
        .in("UPDATELIMLISTUD").type("?LL:NumericValue", "3").click("?OK")
        .in("BROWSELIMLISTUD").click("?Close");

    BROWSELIMLISTUD();

    user.expectDone();
    EXPECT_EQ(limits(), (std::vector<std::string>{"8/VendorID//99", "7/INMasterUD/Blue/3"}));
}

}  // namespace
}  // namespace krv::test
