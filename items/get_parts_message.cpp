/*
 * Shows a small dialog that lists the shared parts queue CQ and records the user's answer in the
 * shared bundle queues. PartsRows reads CQ afresh under the bundle-queue lock for each row count
 * and each cell. The list therefore shows the queue as it is when it is drawn. Yes sets
 * AddPartsAnswer and completes; No cancels without touching it.
 */
#include "items/get_parts_message.h"

#include <string>

#include "frame/form/form.h"
#include "records/bundle_queues.h"

namespace krv {
namespace {

using namespace form;

// The parts queue as the list shows it: item id, description, quantity. Each read holds the
// bundle queues' lock, so a list never shows half a refill by another session.
class PartsRows : public ui::ListRows {
public:
    std::size_t rowCount() const override { return lockBundleQueues()->CQ.records(); }
    std::string field(std::size_t row, std::size_t field) const override {
        auto bundles = lockBundleQueues();
        const auto& rows = bundles->CQ.rows();
        // Rows are numbered from 1. Row 0, or a row past the end (as after the queue shrank
        // between the count and the read), gives an empty cell.
        if (row < 1 || row > rows.size()) return {};
        const CQRow& part = rows[row - 1];
        // Fields 0 to 2 match the format's three columns (item, description, quantity); any other
        // field is blank.
        switch (field) {
        case 0: return ui::valueText(part.CQMEMBERITEM);
        case 1: return ui::valueText(part.CQDESCRIPTION);
        case 2: return ui::valueText(part.CQQUANTITY);
        default: return {};
        }
    }
};

class GetPartsMessageWindow : public DeclaredForm {
public:
    GetPartsMessageWindow() : DeclaredForm(smallDialog(declaration())) {}

private:
    FormSpec declaration() {
        return {
            .procedure = "GetPartsMessage",
            .caption = "Insert All Component Items?",
            .size = {0, 0, 380, 150},
            .uses = {AccessINMasterAlias},
            .parts = {
                prompt("?PROMPT1", "The component parts of this bundled item will be included individually.  They are "
                                   "listed below.")
                    .at(8, 6, 364, 10),
                rowsList("?LIST1", parts_,
                         "60L(2)|M~Item ID~@s15@133L(2)|M~Description~@s50@60R(2)|M~Quantity~L@n-15.2@")
                    .at(8, 22, 364, 86),
                prompt("?PROMPT2", "Would you like to include all these items as components of your item?")
                    .at(8, 112, 364, 10),
                button("?YES", "&Yes", [this] {
                    // Set under the lock, which is released when this statement ends, before the
                    // window finishes.
                    lockBundleQueues()->AddPartsAnswer = 1;
                    finish(Response::Completed);
                }).at(134, 128, 50, 14),
                button("?NO", "&No", [this] { finish(Response::Cancelled); }).at(196, 128, 50, 14),
            }};
    }

    PartsRows parts_;
};

}  // namespace
}  // namespace krv

void GetPartsMessage() {
    krv::GetPartsMessageWindow procedure;
    procedure.Run();
}
