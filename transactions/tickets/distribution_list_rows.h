#pragma once
// The distribution rows as the ticket form's list reads them: the mark (its text, then its
// icon, 1 unmarked and 2 marked), the "+"/"-" of an assembly header, the item, the
// description, the quantity, the source and the destination. The list stripes them itself.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/runtime/ui/list_rows.h"
#include "transactions/tickets/distribution_list.h"

namespace krv {

class DistributionListRows : public ui::ListRows {
public:
    explicit DistributionListRows(const std::vector<DistributionRow>& rows) : rows_(rows) {}

    // The list's format for these fields, every column striped.
    static const char* const format;
    static constexpr int unmarkedIcon = 1;
    static constexpr int markedIcon = 2;

    std::size_t rowCount() const override { return rows_.size(); }
    std::string field(std::size_t row, std::size_t field) const override;

private:
    const std::vector<DistributionRow>& rows_;
};

}  // namespace krv
