// The serial events pass on its own, where the lines name no item the item file holds.
#include "reports/serial/serial_events.h"

#include "tests/reports/serial/serial_fixture.h"

namespace krv::test {
namespace {

// An empty company gathers nothing, and neither do a ticket line and a sale whose item is
// not on file (the item file holds none); the pass still reads to its end.
TEST_F(SerialTest, LinesOfItemsNotOnFileGatherNothing) {
    SerialEventPass empty(SerialLimits{});
    ASSERT_FALSE(empty.run().failed());
    EXPECT_TRUE(empty.jobs().empty());

    const long serialId = addSerial("SN-1");
    addLine({.ticket = addTicket(day(3, 3)), .item = "GHOST", .serial = serialId});
    addSale("GHOST", serialId, "10", day(3, 4), 1, "I-1");
    SerialEventPass pass(SerialLimits{});
    ASSERT_FALSE(pass.run().failed());
    EXPECT_TRUE(pass.jobs().empty());

    // The same lines of a serial-numbered item on file are gathered: one event each.
    addSerialItem("GHOST", "Found again");
    ASSERT_FALSE(pass.run().failed());
    ASSERT_EQ(pass.jobs().count(""), 1U);
    EXPECT_EQ(pass.jobs().at("").at("GHOST").size(), 2U);
}

}  // namespace
}  // namespace krv::test
