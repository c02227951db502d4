#include "reports/serial/print_in_serial_job.h"

#include "tests/reports/serial/serial_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class PrintINSerialJobTest : public SerialTest {
protected:
    PrintINSerialJobTest() {
        addSerialItem("HEATER", "Water heater");
        addSerialItem("ANODE", "Anode rod");
        addVendor(7, "Pipe Supply");
        addCustomer(3, "Lakeside Clinic");
        addJob("J-1", "Main Street");
        addJob("J-2", "Oak Avenue");
        addJob("J-3", "Nothing yet");
        addJob("j-9", "Late job");  // sorts after 'Z'
        const long wh1 = addSerial("WH-1");
        const long wh2 = addSerial("WH-2");
        const long wh3 = addSerial("WH-3");
        const long an1 = addSerial("AN-1");
        auto pick = [&](long date, const char* item, long number, const char* job) {
            addJobLine({.ticket = addTicket(date),
                        .type = "Job",
                        .item = item,
                        .locationFrom = "MAIN",
                        .binFrom = "A1",
                        .serial = number},
                       job, "100M");
        };
        pick(day(3, 10), "HEATER", wh1, "J-1");
        pick(day(3, 12), "ANODE", an1, "J-1");
        pick(day(3, 11), "HEATER", wh2, "J-2");
        pick(day(3, 15), "HEATER", wh3, "j-9");
        addLine({.ticket = addTicket(day(3, 16)), .type = "Job", .item = "HEATER", .serial = wh2});  // no job
        addSale("HEATER", wh1, "649", day(3, 20), 3, "S-9", "J-2");
        addSale("HEATER", wh3, "649", day(3, 21), 3, "S-10");  // no job
        // Taken back from the job, yet listed as it was first bought.
        addJobLine({.source = "A/P", .item = "HEATER", .quantity = "-1", .sourceId = 7, .serial = wh2}, "J-2");
    }

    std::vector<std::string> printed(const std::function<void()>& fill = {}) {
        previewer.press(preview::PreviewButton::Export);
        print(addFormat(serial, "By job",
                        [&] {
                            POL.SortDetail = "J";
                            if (fill) fill();
                        }),
              ::PrintINSerialJob);
        user.expectDone();
        return bodyRows();
    }
};

// Each job with events starts a page that names it; its items follow in order, a blank line
// apart, every row with its item, description and serial number. A job without events prints
// nothing; the last job by key, one after 'Z' among them, ends the report without a break.
TEST_F(PrintINSerialJobTest, EachJobOnAPageOfItsOwn) {
    EXPECT_THAT(
        printed(),
        ElementsAre("Job: J-1 - Main Street", "(ANODE) Anode rod",
                    "ANODE\tAnode rod\tAN-1\tPick Ticket\t03/12/2026\t0.00\tMoved from Loc: MAIN Area: A1 to Job: J-1 "
                    "Code: 100M",
                    "", "(HEATER) Water heater",
                    "HEATER\tWater heater\tWH-1\tPick Ticket\t03/10/2026\t0.00\tMoved from Loc: MAIN Area: A1 to Job: "
                    "J-1 Code: 100M",
                    "Job: J-2 - Oak Avenue", "(HEATER) Water heater",
                    "HEATER\tWater heater\tWH-1\tA/R Invoice\t03/20/2026\t649.00\tInv: S-9 Customer (3)Lakeside Clinic",
                    "HEATER\tWater heater\tWH-2\tOriginal Purchase\t\t0.00\tVendor (7)Pipe Supply",
                    "HEATER\tWater heater\tWH-2\tPick Ticket\t03/11/2026\t0.00\tMoved from Loc: MAIN Area: A1 to Job: "
                    "J-2 Code: 100M",
                    "Job: j-9 - Late job", "(HEATER) Water heater",
                    "HEATER\tWater heater\tWH-3\tPick Ticket\t03/15/2026\t0.00\tMoved from Loc: MAIN Area: A1 to Job: "
                    "j-9 Code: 100M"));
    const auto pages = previewedPages();
    ASSERT_EQ(pages.size(), 3u);
    for (auto [page, job] : {std::pair{0, "Job: J-1 - Main Street"}, std::pair{1, "Job: J-2 - Oak Avenue"},
                             std::pair{2, "Job: j-9 - Late job"}}) {
        const std::string text = ::testing::PrintToString(pages[page]);
        EXPECT_THAT(text, HasSubstr("Serialized Items by Job"));
        EXPECT_THAT(text, HasSubstr(job));
    }
    EXPECT_THAT(parameterRows(), ElementsAre("Items: All", "Inactive Items Excluded"));
    // A heading over each of the seven cells of the rows.
    EXPECT_EQ(exportRows().at(3),
              "Item ID\tItem Description\tSerial Number\tTransaction Type\tDate\tValue\tDescription");
}

// A job range lists its jobs only: two jobs, two pages with one break between them; a job
// without events prints nothing at all.
TEST_F(PrintINSerialJobTest, AJobRangeListsItsJobs) {
    const auto rows = printed([] {
        POL.SelectedJobs = 1;
        POL.JobFrom = "J-1";
        POL.JobTo = "J-2";
    });
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const std::string& row) { return row.starts_with("Job: "); }),
              2);
    EXPECT_EQ(previewedPages().size(), 2u);
    EXPECT_THAT(parameterRows(), ElementsAre("Items: All", "Jobs From: J-1  To: J-2", "Inactive Items Excluded"));

    GLO.RXQUEUE.free();
    user.answerMessage("Your Limits have excluded both records!", 1);
    EXPECT_THAT(printed([] {
                    POL.SelectedJobs = 1;
                    POL.JobFrom = POL.JobTo = "J-3";
                }),
                ::testing::IsEmpty());
}

// A company without ticket lines, receivables lines or jobs has nothing to count the
// progress against: the report by job still runs, and says there is nothing to print.
TEST_F(SerialTest, TheReportByJobOfACompanyWithoutEventsPrintsNothing) {
    addItem({.id = "PLAIN"});
    user.answerMessage("Your Limits have excluded the one record!", 1);
    print(addFormat(serial, "By job", [] { POL.SortDetail = "J"; }), ::PrintINSerialJob);
    user.expectDone();
    EXPECT_TRUE(previewer.calls().empty());
}

}  // namespace
}  // namespace krv::test
