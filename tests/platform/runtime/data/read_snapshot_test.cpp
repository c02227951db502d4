// A read snapshot keeps one moment of the company for a thread and the data threads it
// starts, while other sessions write on; the thread's own writes still go in.
#include "platform/runtime/data/read_snapshot.h"

#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/input_wait.h"
#include "platform/runtime/data/data_thread.h"
#include "platform/runtime/data/internal/connection.h"
#include "platform/runtime/data/internal/session_connection.h"
#include "platform/runtime/data/internal/snapshot_group.h"
#include "platform/runtime/data/transaction.h"
#include "tests/platform/runtime/data/data_fixture.h"

namespace krv::test {
namespace {

// The name of part `code` as the calling thread reads it now (Parts opened when closed).
std::string partName(const char* code) {
    if (!Parts.isOpen() && Parts.open() != 0) return "not opened: " + threadError().text;
    PRT.Code = code;
    if (Parts.get(PartRecord::KeyCode) != 0) return "not read: " + threadError().text;
    return PRT.Name.clipped();
}

class ReadSnapshots : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        addSampleParts();
        beforeInputWait();
    }

    // Part `code`'s name as a data thread started now reads it.
    static std::string nameOnADataThread(const char* code) {
        return DataThread<std::string>([code] { return partName(code); }).result();
    }

    FakeClock fake;
    ScopedClock useFake{fake};
};

TEST_F(ReadSnapshots, TheThreadReadsOneMomentWhateverEndedAReadBurstUntilTheSnapshotEnds) {
    const std::function<void()> burstEndings[] = {
        [] { beforeInputWait(); },
        [] { ASSERT_EQ(Stock.close(), 0); },
        [&] { fake.advance(Connection::readBurstMs); },
        [] {
            for (int n = 0; n < Connection::readBurstRows; ++n) Parts.records();
        },
    };
    {
        ReadSnapshot moment;
        ASSERT_EQ(partName("b1"), "Widget");
        ASSERT_EQ(renameElsewhere("b1", "Gadget"), 0) << "another session writes without waiting";
        for (const auto& end : burstEndings) {
            end();
            EXPECT_EQ(partName("b1"), "Widget");
        }
        {
            ReadSnapshot inner;
            EXPECT_EQ(partName("b1"), "Widget") << "a snapshot inside another is the outer one's";
        }
        EXPECT_EQ(partName("b1"), "Widget");
    }
    EXPECT_EQ(partName("b1"), "Gadget");
}

TEST_F(ReadSnapshots, DataThreadsStartedUnderItReadItsMoment) {
    ReadSnapshot moment;
    ASSERT_EQ(partName("b1"), "Widget");
    ASSERT_EQ(renameElsewhere("b1", "Gadget"), 0);
    EXPECT_EQ(nameOnADataThread("b1"), "Widget");

    // As many as it shares at once, and each again after the others came back.
    std::string names[ReadSnapshot::sharedThreads + 1];
    {
        DataThread<std::string> first([] { return partName("b1"); });
        DataThread<std::string> second([] { return partName("b1"); });
        DataThread<std::string> beyond([] { return partName("b1"); });
        names[0] = first.result();
        names[1] = second.result();
        names[2] = beyond.result();
    }
    EXPECT_EQ(names[0], "Widget");
    EXPECT_EQ(names[1], "Widget");
    EXPECT_EQ(names[2], "Gadget") << "a thread beyond those shared reads the company as it stands";
    EXPECT_EQ(nameOnADataThread("b1"), "Widget");
}

TEST_F(ReadSnapshots, TheThreadsOwnWritesGoInAndItsNextReadsTakeANewMoment) {
    ReadSnapshot moment;
    ASSERT_EQ(partName("c3"), "Anchor");
    ASSERT_EQ(renameElsewhere("c3", "Hook"), 0);
    ASSERT_EQ(partName("b1"), "Widget");
    PRT.Name = "Sprocket";
    ASSERT_EQ(Parts.put(), 0) << threadError().text;
    EXPECT_EQ(partName("c3"), "Hook");
    EXPECT_EQ(nameOnADataThread("c3"), "Hook") << "the data threads read the thread's new moment";

    ASSERT_EQ(renameElsewhere("a10", "Tin"), 0);
    ASSERT_EQ(beginTransaction(1, {&Parts}), 0) << threadError().text;
    ASSERT_EQ(partName("a10"), "Tin") << "a transaction reads the company as it stands";
    PRT.Name = "Lead";
    ASSERT_EQ(Parts.put(), 0) << threadError().text;
    ASSERT_EQ(commitTransaction(), 0) << threadError().text;
    ASSERT_EQ(renameElsewhere("A2", "nut"), 0);
    EXPECT_EQ(partName("a10"), "Lead");
    EXPECT_EQ(renameElsewhere("a10", "Copper"), 0);
    EXPECT_EQ(partName("a10"), "Lead");
    EXPECT_EQ(partName("A2"), "nut");
}

// When other sessions' commits keep landing between the group's reads, it begins them under
// a short write lock instead; a lock that does not come leaves the data threads on their own.
TEST_F(ReadSnapshots, WithoutProbesTheGroupBeginsUnderTheWriteLock) {
    Connection* holder = sessionConnection();
    ASSERT_NE(holder, nullptr);
    auto group = std::make_shared<SnapshotGroup>(holder->path());
    holder->holdReads(group);
    ASSERT_TRUE(group->beginTogether(*holder, 0));
    ASSERT_EQ(renameElsewhere("b1", "Gadget"), 0);
    EXPECT_EQ(partName("b1"), "Widget");
    EXPECT_EQ(nameOnADataThread("b1"), "Widget");

    std::unique_ptr<Connection> writer = Connection::open(holder->path());
    ASSERT_EQ(writer->begin(0), 0);
    EXPECT_TRUE(group->beginTogether(*holder, 0)) << "the holder reads on alone";
    EXPECT_EQ(nameOnADataThread("b1"), "Gadget");
    ASSERT_EQ(writer->rollback(), 0);
    holder->releaseReads();
    group->end();
}

}  // namespace
}  // namespace krv::test
