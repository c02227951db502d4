// Stands in for the distribution list until it is built: an empty list with its buttons,
// which do nothing, and no rows to mark.
#include "transactions/distribution_group.h"
#include "transactions/distribution_list.h"

namespace krv {
namespace {

using namespace form;

class EmptyDistributionGroup : public DistributionGroup {
public:
    std::vector<Part> parts(const Box& area) override {
        // The buttons stand in a column 50 from the right edge. The list is 55 narrower than the
        // area, which leaves a 5 gap before them.
        const int buttons = area.x + area.width - 50;
        // rows_ is never filled, so the list always shows empty. The buttons are 16 apart, with an
        // extra 4 before Insert, and their handlers are empty.
        return {rowsList("?LIST", rows_, "80L(2)|M~Item ID~@s15@").at(area.x, area.y, area.width - 55, area.height),
                button("?TAG", "&Tag as Filled", [] {}).at(buttons, area.y, 45, 14),
                button("?TAGALL", "Tag &All", [] {}).at(buttons, area.y + 16, 45, 14),
                button("?UNTAGALL", "&Untag All", [] {}).at(buttons, area.y + 32, 45, 14),
                button("?INSERT", "&Insert", [] {}).at(buttons, area.y + 52, 45, 14),
                button("?CHANGE", "&Change", [] {}).at(buttons, area.y + 68, 45, 14),
                button("?DELETE", "&Delete", [] {}).at(buttons, area.y + 84, 45, 14)};
    }
    void opened(DeclaredForm&) override {}
    void rebuild() override {}
    // The group always reports itself empty, so callers treat it as having no rows to mark.
    bool empty() const override { return true; }

private:
    ui::TextRows rows_;
};

}  // namespace

// The queue is thread_local: each thread has its own list of rows, and this function hands out a
// reference to it.
std::vector<DistributionRow>& distributionQueue() {
    thread_local std::vector<DistributionRow> rows;
    return rows;
}

// Building only empties this thread's queue, so no rows are ever queued.
void BuildDistributionList() { distributionQueue().clear(); }

LineFillCount storeLineMarks() { return {}; }

// A worked case: 0 of 5 filled gives 1, 2 of 5 gives 2 and 5 of 5 gives 3. Because equality is
// tested first, 0 of 0 gives 3.
std::uint8_t fillStatus(int filled, int total) {
    if (filled == total) return 3;
    return filled == 0 ? 1 : 2;
}

// The host is ignored; every call answers a new empty group.
std::unique_ptr<DistributionGroup> makeDistributionGroup(DistributionHost) {
    return std::make_unique<EmptyDistributionGroup>();
}

}  // namespace krv
