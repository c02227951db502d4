#pragma once
// Tests of a figure read from a record that never take an overflow for a number. A value too
// wide for its field reads back as an overflow (0 with the flag set): it is neither zero nor
// of any sign, so a report or a window keeps its row, carries the overflow into what it adds
// up and shows the picture's overflow mark.
//
//     if (isZeroFigure(INI.QuantityOnHand.get())) continue;   // an overflowed quantity is kept
#include "platform/runtime/core/decimal.h"

namespace krv {

inline bool isZeroFigure(const Decimal& figure) { return !figure.overflow() && figure.isZero(); }

}  // namespace krv
