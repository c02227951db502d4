// The designed item list prints one moment of the company while another station posts:
// every run's pages are those of a state that was committed.
#include <set>
#include <string>
#include <vector>

#include "tests/reports/itemlist/item_list_fixture.h"
#include "tests/support/posting_loop.h"

namespace krv::test {
namespace {

constexpr int runs = 50;

// The on hand of the first item of the list (BOLT) and of the last (DRILL), moved together
// in one write as a posting moves stock.
struct EndOnHand {
    const char* bolt;
    const char* drill;
};
constexpr EndOnHand before{"10", "1"};
constexpr EndOnHand after{"14", "0"};

int moveEndItems(const EndOnHand& onHand) {
    return inWriteTransaction({&INMaster}, [&] {
        for (const bool bolt : {true, false}) {
            INMaster.clear();
            INM.ItemID = bolt ? "BOLT" : "DRILL";
            if (const int code = INMaster.get(INMasterRecord::KeyItemID)) return code;
            INM.OnHand = Decimal::fromText(bolt ? onHand.bolt : onHand.drill);
            if (const int code = INMaster.put()) return code;
        }
        return 0;
    });
}

class ItemListMomentTest : public ItemListTest {
protected:
    ItemListMomentTest() {
        // Enough items between the two that the list is read over several ticks of its progress window.
        EXPECT_EQ(inWriteTransaction({&INMaster},
                                     [] {
                                         for (int n = 100; n < 300; ++n) {
                                             INMaster.clear();
                                             INM.ItemID = "M" + std::to_string(n);
                                             INM.Category = "MISC";
                                             INM.OnHand = Decimal(1);
                                             INM.LastCost = Decimal(1);
                                             if (const int code = INMaster.add()) return code;
                                         }
                                         return 0;
                                     }),
                  0);
        EXPECT_EQ(INMaster.close(), 0);
    }

    std::vector<std::vector<std::string>> printed() {
        print(std::string(host::groupedItemListFile));
        return previewedPages();
    }
};

TEST_F(ItemListMomentTest, EachRunPrintsOneCommittedStateWhileAnotherStationPosts) {
    std::set<std::vector<std::vector<std::string>>> committed;
    for (const EndOnHand* onHand : {&after, &before}) {
        ASSERT_EQ(moveEndItems(*onHand), 0);
        ASSERT_EQ(INMaster.close(), 0) << "the list opens the items itself";
        committed.insert(printed());
    }
    ASSERT_EQ(committed.size(), 2u) << "the two states print apart";

    bool moved = false;
    PostingLoop poster(folder, [&moved] {
        moved = !moved;
        return moveEndItems(moved ? after : before);
    });
    for (int run = 0; run < runs; ++run) {
        const std::vector<std::vector<std::string>> pages = printed();
        ASSERT_TRUE(committed.contains(pages)) << "run " << run << " printed a state never committed:\n"
                                               << ::testing::PrintToString(pages);
    }
    EXPECT_GT(poster.stop(), 0);
    user.expectDone();
}

}  // namespace
}  // namespace krv::test
