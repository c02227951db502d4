// Stands in for the ticket group until it is built: an empty ticket list and its buttons,
// which do nothing.
#include "transactions/batch_ticket_group.h"

#include "platform/runtime/ui/list_rows.h"

namespace krv {
namespace {

using namespace form;

class EmptyTicketGroup : public BatchTicketGroup {
public:
    std::vector<Part> parts(const Box& area) override {
        return {rowsList("?LIST", none_, "80L(2)|M~Ticket~@s10@200L(2)|M~Description~@s50@")
                    .at(area.x, area.y, area.width - 55, area.height),
                button("?INSERT", "&Insert", [] {}).at(area.x + area.width - 50, area.y, 45, 14),
                button("?CHANGE", "&Change", [] {}).at(area.x + area.width - 50, area.y + 18, 45, 14),
                button("?DELETE", "&Delete", [] {}).at(area.x + area.width - 50, area.y + 36, 45, 14)};
    }
    void opened(DeclaredForm&) override {}
    void showBatch() override {}

private:
    ui::TextRows none_;
};

}  // namespace

std::unique_ptr<BatchTicketGroup> makeBatchTicketGroup(TicketGroupHost) { return std::make_unique<EmptyTicketGroup>(); }

}  // namespace krv
