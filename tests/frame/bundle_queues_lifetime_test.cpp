/*
 * Checks that the library's load hook resets the shared bundle queues, and that its unload hook
 * empties them. Leftover values are written into the row buffers and added as records under the
 * queues' lock. KRVIN_LibraryLoad must then clear every buffer, the AddPartsAnswer flag and each
 * DQ colour. KRVIN_LibraryUnload must leave SQ, DQ and AQ with no records.
 */
#include <gtest/gtest.h>

#include "frame/module_hooks.h"
#include "records/bundle_queues.h"

namespace krv {
namespace {

TEST(BundleQueuesLifetime, LoadClearsTheRowBuffersAndUnloadEmptiesTheTreeQueues) {
    {
        // Each lock is taken in its own scope, so it is released before the load or unload hook
        // runs.
        auto bundles = lockBundleQueues();
        bundles->SQ.buffer().SQDESC = "(OLD) left over";
        bundles->SQ.add();
        bundles->DQ.buffer().DQUNITNAME_COLOURS.SBG = 5;
        bundles->DQ.buffer().DQEXTENDEDPRICE_COLOURS.NBG = 0;
        bundles->DQ.add();
        bundles->AQ.buffer().AQITEMID = "OLD";
        bundles->AQ.add();
        bundles->CQ.buffer().CQMEMBERITEM = "OLD";
        bundles->CQ.add();
        bundles->RQ.buffer().RQITEMID = "OLD";
        // RQ's buffer is set but never added, so only the buffer reset is checked for it.
        // AddPartsAnswer must return from 1 to 0.
        bundles->AddPartsAnswer = 1;
    }

    KRVIN_LibraryLoad();
    {
        auto bundles = lockBundleQueues();
        EXPECT_TRUE(bundles->SQ.buffer().SQDESC.blank());
        EXPECT_TRUE(bundles->AQ.buffer().AQITEMID.blank());
        EXPECT_TRUE(bundles->CQ.buffer().CQMEMBERITEM.blank());
        EXPECT_TRUE(bundles->RQ.buffer().RQITEMID.blank());
        EXPECT_EQ(bundles->AddPartsAnswer, 0);
        // After a load, every colour slot is -1, not 0. So the 5 set in SBG and the 0 set in NBG
        // must both end as -1.
        const DQRow& shown = bundles->DQ.buffer();
        for (const DQColours& colours : {shown.DQDESCRIPTION_COLOURS, shown.DQQUANTITY_COLOURS,
                                         shown.DQUNITNAME_COLOURS, shown.DQUNITPRICE_COLOURS,
                                         shown.DQEXTENDEDPRICE_COLOURS})
            EXPECT_EQ(colours, (DQColours{-1, -1, -1, -1}));
    }

    KRVIN_LibraryUnload();
    // This lock is held to the end of the test; only the counts of SQ, DQ and AQ are checked after
    // unloading.
    auto bundles = lockBundleQueues();
    EXPECT_EQ(bundles->SQ.records(), 0u);
    EXPECT_EQ(bundles->DQ.records(), 0u);
    EXPECT_EQ(bundles->AQ.records(), 0u);
}

}  // namespace
}  // namespace krv
