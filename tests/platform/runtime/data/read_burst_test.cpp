// Reads between writes share one read transaction; these tests show when it ends and that
// nothing written, here or by another session, waits for it.
#include <functional>
#include <string>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/input_wait.h"
#include "platform/runtime/data/internal/connection.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/data/view.h"
#include "tests/platform/runtime/data/data_fixture.h"

namespace krv::test {
namespace {

class ReadBursts : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        addSampleParts();
        beforeInputWait();  // each case starts with no burst open
    }

    // The name of part `code` as this thread reads it now.
    std::string nameOf(const char* code) {
        PRT.Code = code;
        EXPECT_EQ(Parts.get(PartRecord::KeyCode), 0) << threadError().text;
        return PRT.Name.clipped();
    }

    FakeClock fake;
    ScopedClock useFake{fake};
};

TEST_F(ReadBursts, AnotherSessionsCommitIsSeenOnceTheBurstEnds) {
    struct Case {
        const char* ending;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"the thread waits for input", [] { beforeInputWait(); }},
        {"a file on the connection closes", [] { ASSERT_EQ(Stock.close(), 0); }},
        {"the burst grows old", [&] { fake.advance(Connection::readBurstMs); }},
        {"the burst reaches its length", [&] {
             for (int n = 0; n < Connection::readBurstRows; ++n) Parts.records();
         }},
        {"this thread writes", [&] {
             PRT.Code = "A2";
             ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);
             PRT.Name = "washer";
             ASSERT_EQ(Parts.put(), 0);
         }},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        const std::string renamed = "Gadget " + std::to_string(++round);
        const std::string before = nameOf("b1");
        // An open burst holds up no writer of another session.
        ASSERT_EQ(renameElsewhere("b1", renamed.c_str()), 0) << threadError().text;
        EXPECT_EQ(nameOf("b1"), before) << "reads within one burst share one snapshot";
        c.end();
        EXPECT_EQ(nameOf("b1"), renamed);
    }
}

TEST_F(ReadBursts, WritesInsideABurstCommitAtOnce) {
    ASSERT_EQ(nameOf("b1"), "Widget");
    // Another session's commit lands between this burst's reads and its write.
    ASSERT_EQ(renameElsewhere("c3", "Hook"), 0);
    PRT.Code = "b1";
    ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);
    PRT.Name = "Sprocket";
    ASSERT_EQ(Parts.put(), 0) << threadError().text;
    fillPart(PRT, {"n1", "Nut", "0.10", 0, 0});
    ASSERT_EQ(Parts.add(), 0) << threadError().text;
    // Committed, so another session reads them and may write over them without waiting.
    EXPECT_EQ(renameElsewhere("b1", "Cog"), 0);
    EXPECT_EQ(renameElsewhere("n1", "Nut, hex"), 0);
    EXPECT_EQ(nameOf("c3"), "Hook");

    // A view's page, then the module's transaction and a write in it.
    View view(Parts);
    ASSERT_EQ(view.orderBy(PartRecord::KeyCode), 0);
    ASSERT_EQ(view.set(), 0);
    ASSERT_EQ(view.next(), 0);
    ASSERT_EQ(beginTransaction(1, {&Parts}), 0) << threadError().text;
    PRT.Name = "renamed in a transaction";
    ASSERT_EQ(Parts.put(), 0) << threadError().text;
    ASSERT_EQ(commitTransaction(), 0);
    EXPECT_EQ(renameElsewhere(PRT.Code.clipped().c_str(), "and again"), 0);
}

}  // namespace
}  // namespace krv::test
