#pragma once
// The window's own rows with their stripes: the list's columns that carry four colours
// ('*' in the format) get them from the row's place in the list (row_striping.h), so the
// window's rows hold every field of the format but those colours.
//
//     StripedView striped(rows, window.list(list).format());   // format "40R(2)|*~Batch~@n_6@..."
//     window.list(list).bind(&striped);
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/ui/list_format.h"
#include "platform/runtime/ui/list_rows.h"

namespace krv::form {

class StripedView : public ui::ListRows {
public:
    StripedView(const ui::ListRows& rows, const ui::ListFormat& format);

    std::size_t rowCount() const override { return rows_.rowCount(); }
    std::string field(std::size_t row, std::size_t field) const override;
    std::uint64_t revision() const override { return rows_.revision(); }
    // The window's field that the list's field `field` shows; a colour shows none (its value's).
    std::size_t ownField(std::size_t field) const;

private:
    const ui::ListRows& rows_;
    struct Place {
        std::size_t colour = 0;   // 1-4: a colour of the row; 0: the window's field `own`
        std::size_t own = 0;
    };
    std::vector<Place> places_;   // by the list's field
    std::size_t ownFields_ = 0;   // the window's fields the format shows; hidden ones follow
};

}  // namespace krv::form
