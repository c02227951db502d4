/*
 * Shows another ListRows source with stripe colours mixed in. The constructor maps each of the
 * list's fields either to a source field or to a colour, and field reads through that map.
 */
#include "frame/form/striped_view.h"

#include "frame/row_striping.h"

namespace krv::form {

StripedView::StripedView(const ui::ListRows& rows, const ui::ListFormat& format) : rows_(rows) {
    std::size_t own = 0;
    for (const ui::ListColumn& column : format.columns) {
        for (int n = 0; n < column.fieldCount(); ++n) {
            const int field = column.firstField + n;
            // Fields after a colouring column's first field and below colourField()+4 are colours,
            // numbered from 1; own - 1 is the column's own field counted just before them.
            const bool colour = column.colours() && field > column.firstField && field < column.colourField() + 4;
            places_.push_back(colour ? Place{static_cast<std::size_t>(field - column.firstField), own - 1}
                                     : Place{0, own++});
        }
    }
    ownFields_ = own;
}

std::size_t StripedView::ownField(std::size_t field) const {
    // Fields past the format's map continue the source's fields in order, after the shown ones.
    return field < places_.size() ? places_[field].own : ownFields_ + (field - places_.size());
}

std::string StripedView::field(std::size_t row, std::size_t field) const {
    // Colour fields take their text from the row's number, not from the source.
    if (field < places_.size() && places_[field].colour) return stripeColourText(row, places_[field].colour);
    return rows_.field(row, ownField(field));
}

}  // namespace krv::form
