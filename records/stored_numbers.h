#pragma once
// Numbers stored where their field may be too narrow for them: a quantity, cost or amount a
// DECIMAL field cannot hold is refused (records/write_refusal.h), naming the field, instead of
// being stored as something else, and the short write around it stores nothing.
//
//   if (int code = storeOrRefuse(INPU.Amount, quantity * cost, amountTooLarge, "amount of the lot")) return code;
#include <string>
#include <string_view>

#include "platform/runtime/core/decimal.h"

namespace krv {

// The titles of such refusals.
inline constexpr std::string_view quantityTooLarge = "Quantity Too Large";
inline constexpr std::string_view amountTooLarge = "Amount Too Large";

// Refuses `value` for the field described as `what` ("quantity on hand of item X") under
// `title`: "The quantity on hand of item X would become 100000000000005, more than it can
// hold; nothing was saved."
[[nodiscard]] int refuseTooLarge(std::string_view title, const std::string& what, const Decimal& value);

// Whether `value` fits a DECIMAL(D,P) field as stored there (rounded to P places).
template <int D, int P>
bool fitsField(const Decimal& value) {
    return !value.overflow() && value.fits(D, P);
}

// Stores `value` in `field`, or refuses it as above with the field unchanged; the code.
template <int D, int P>
[[nodiscard]] int storeOrRefuse(PackedDecimal<D, P>& field, const Decimal& value, std::string_view title,
                                const std::string& what) {
    if (fitsField<D, P>(value) && field.set(value)) return 0;
    return refuseTooLarge(title, what, value);
}

}  // namespace krv
