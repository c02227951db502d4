/*
 * Tests the browse pickers. Each runs with GLOBALREQUEST 4 and a scripted click on its list. The
 * fixture inserts three rows, numbered 1 to 3, into each picker's file, so the second row of every
 * list has a known key. The cost files get rows for both J1 and J2, so a picker must keep to the
 * job or equipment named in GLO. A picker leaves the chosen row's key in the record buffer and
 * sets GLOBALRESPONSE to 1 on Select and to 2 on Close.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "records/file_managers.h"
#include "suite/krvap.h"
#include "suite/krvar.h"
#include "suite/krveq.h"
#include "suite/krvgl.h"
#include "suite/krvjc.h"
#include "suite/session.h"
#include "suite_fixture.h"

namespace krv::test {
namespace {

class PickersTest : public SuiteTest {
protected:
    PickersTest() {
        // VendorID is ten times the row number, so the second row's key is 20.
        add(AccessAPVendor, [](int i) { APV.VendorID = 10 * i; APV.VendorName = "Vendor " + std::to_string(i); });
        add(AccessARCust, [](int i) { ARC.CustomerID = 10 * i; ARC.CustomerName = "Customer " + std::to_string(i); });
        add(AccessEQHeader, [](int i) { EQH.EquipmentID = "EQ" + std::to_string(i); });
        add(AccessGLMaster, [](int i) { GLM.Account = std::to_string(1000 * i); });
        add(AccessGLFiscal, [](int i) { GLF.FiscalPeriod = static_cast<std::uint16_t>(i); });
        add(AccessJCHeader, [](int i) { JCH.JobID = "J" + std::to_string(i); });
        add(AccessJCCode, [](int i) { JCD.CostCode = "10" + std::to_string(i); JCD.Description = "Code"; });
        for (const char* job : {"J1", "J2"}) {
            // Each job's rows carry the job in their key, for example J2-2M, so a row from the
            // wrong job would show.
            add(AccessJCCost, [job](int i) { JCC.JobID = job; JCC.CostCode = std::string(job) + "-" + std::to_string(i) + "M"; });
            add(AccessEQCost, [job](int i) { EQC.EquipmentID = job; EQC.CostCategory = std::string(job) + "-" + std::to_string(i); });
        }
    }

    // Three rows, numbered 1 to 3 by `fill`.
    static void add(FileManager& access, const std::function<void(int)>& fill) {
        access.Open();
        for (int i = 1; i <= 3; ++i) {
            access.PrimeRecord();
            fill(i);
            EXPECT_EQ(access.Insert(), Level::Benign);
        }
        access.Close();
    }
};

struct PickerCase {
    const char* procedure;
    void (*call)();
    std::function<void()> prepare;       // the value typed, and the extra input
    std::function<std::string()> chosen;  // the key left in the buffer
    const char* secondRow;
};

TEST_F(PickersTest, SelectLeavesTheChosenRowInTheBufferAndClosePicksNothing) {
    const PickerCase cases[] = {
        {"BROWSEAPVENDOR", BROWSEAPVENDOR, [] { APV.VendorID = 0; }, [] { return std::to_string(APV.VendorID.get()); }, "20"},
        {"BROWSEARCUST", BROWSEARCUST, [] { ARC.CustomerID = 0; }, [] { return std::to_string(ARC.CustomerID.get()); }, "20"},
        {"BROWSEEQHEADER", BROWSEEQHEADER, [] { EQH.EquipmentID.clear(); }, [] { return EQH.EquipmentID.clipped(); }, "EQ2"},
        {"BROWSEEQCOST", BROWSEEQCOST, [] { GLO.EQUIPFIELD = "J2"; EQC.EquipmentID = "J2"; EQC.CostCategory.clear(); },
         [] { return EQC.CostCategory.clipped(); }, "J2-2"},
        {"BROWSEGLMASTER", BROWSEGLMASTER, [] { GLM.Account.clear(); }, [] { return GLM.Account.clipped(); }, "2000"},
        {"BROWSEGLFISCAL", BROWSEGLFISCAL, [] { GLF.FiscalPeriod = 3; }, [] { return std::to_string(GLF.FiscalPeriod.get()); }, "2"},
        {"BROWSEJCHEADER", BROWSEJCHEADER, [] { JCH.JobID.clear(); }, [] { return JCH.JobID.clipped(); }, "J2"},
        {"BROWSEJCCOST", BROWSEJCCOST, [] { GLO.JOBFIELD = "J2"; JCC.JobID = "J2"; JCC.CostCode.clear(); },
         [] { return JCC.CostCode.clipped(); }, "J2-2M"},
    };
    for (const PickerCase& c : cases) {
        SCOPED_TRACE(c.procedure);
        c.prepare();
        GLO.GLOBALREQUEST = 4;
        // Row 2 is clicked and then Select is pressed.
        user.in(c.procedure).clickRow("?List", 2).click("?Select");
        c.call();
        EXPECT_EQ(GLO.GLOBALRESPONSE, 1);
        EXPECT_EQ(c.chosen(), c.secondRow);

        GLO.GLOBALREQUEST = 4;
        // This pass only presses Close, and the response must then be 2.
        user.in(c.procedure).click("?Close");
        c.call();
        EXPECT_EQ(GLO.GLOBALRESPONSE, 2);
        // Each case's script must be used up before the next case starts.
        user.expectDone();
    }
}

TEST_F(PickersTest, OpensOnTheValueTypedAndADoubleClickChooses) {
    GLO.JOBFIELD = "J1";
    JCC.JobID = "J1";
    JCC.CostCode = "J1-2M";
    GLO.GLOBALREQUEST = 4;
    user.in("BROWSEJCCOST").click("?Select");  // the row highlighted on opening
    BROWSEJCCOST();
    EXPECT_EQ(JCC.CostCode, "J1-2M");

    GLO.GLOBALREQUEST = 4;
    // A double click on row 3 chooses that row without Select.
    user.in("BROWSEJCCOST").doubleClickRow("?List", 3);
    BROWSEJCCOST();
    EXPECT_EQ(GLO.GLOBALRESPONSE, 1);
    EXPECT_EQ(JCC.CostCode, "J1-3M");
    EXPECT_EQ(JCC.JobID, "J1");
}

TEST_F(PickersTest, ACostCodeIsChosenWithItsType) {
    // With COSTCODELEN 4, the code takes four places ("101 ") and the type letter follows.
    // Choosing row 3 with type E therefore gives "103 E".
    GLO.COSTCODELEN = 4;
    GLO.CODETYPEGROUPFIELD = "101 L";
    user.in("CODETYPELOOKUP").clickRow("?List", 3).click("?Select").answerPopup("E - Equipment");
    CODETYPELOOKUP();
    EXPECT_EQ(GLO.CODETYPEGROUPFIELD, "103 E");

    // Closing the list, or cancelling the type popup with answer 0, leaves the field as it was
    // typed.
    for (bool cancelType : {false, true}) {
        GLO.CODETYPEGROUPFIELD = "101 L";
        if (cancelType) {
            user.in("CODETYPELOOKUP").click("?Select").answerPopup(0);
        } else {
            user.in("CODETYPELOOKUP").click("?Close");
        }
        CODETYPELOOKUP();
        EXPECT_EQ(GLO.CODETYPEGROUPFIELD, "101 L") << cancelType;
    }
}

// A session takes the length of the cost-code numbers from the codes job cost keeps, so a
// code's type letter follows them: the picker hands back "102M", which the item form's check
// reads as code 102 of type M.
TEST_F(PickersTest, TheSessionGivesTheCostCodeNumbersLengthThePickerKeepsTo) {
    GLO.COSTCODELEN = 0;
    (void)suite::startSession({folder.path(), "ADM", "DEMO"});
    // startSession sets COSTCODELEN from the company's codes; here it becomes 3, so no space falls
    // between the code and its letter.
    EXPECT_EQ(GLO.COSTCODELEN, 3);

    GLO.CODETYPEGROUPFIELD = "101L";
    user.in("CODETYPELOOKUP").clickRow("?List", 2).click("?Select").answerPopup("M - Material");
    CODETYPELOOKUP();
    EXPECT_EQ(GLO.CODETYPEGROUPFIELD, "102M");
}

class JobChoiceTest : public SuiteTest {
protected:
    JobChoiceTest() {
        // The last row added, J2, is left in RXQUEUE's buffer; the cancel test starts by checking
        // this.
        for (const char* row : {"J1 - Lakeside clinic", "J2 - Lakeside duplex"}) GLO.RXQUEUE.add(RxQueueRow{std::string(row)});
        GLO.INCREMENT = 120.085;
    }
};

TEST_F(JobChoiceTest, TheChosenCandidateIsTheCurrentRow) {
    user.in("SELECTJOBBYNAME").clickRow("?List", 1).click("?Select");
    SELECTJOBBYNAME();
    EXPECT_EQ(GLO.RXQUEUE.buffer().Text, "J1 - Lakeside clinic");
}

TEST_F(JobChoiceTest, CancellingLeavesNoChoiceRatherThanTheLastCandidate) {
    ASSERT_EQ(GLO.RXQUEUE.buffer().Text, "J2 - Lakeside duplex");  // as the caller left it
    user.in("SELECTJOBBYNAME").click("?Cancel");
    SELECTJOBBYNAME();
    // Cancel empties the buffer text instead of leaving the last candidate in it.
    EXPECT_TRUE(GLO.RXQUEUE.buffer().Text.empty());
    EXPECT_EQ(GLO.GLOBALRESPONSE, 2);
}

}  // namespace
}  // namespace krv::test
