/*
 * Prints each block's bands in order, counting the current block's cells so that addCell knows
 * when a line is full.
 */
#include "reports/formats/cell_lines.h"

namespace krv {

bool CellLines::startBlock(int heading) {
    const bool gap = started_;
    if (gap) report_.print(bands_.gap);
    started_ = true;
    cells_ = 0;
    report_.print(heading);
    return gap;
}

void CellLines::addCell() {
    // With three cells to a line, cells 4 and 7 each follow an indent band; the first cell of a
    // block never does.
    if (cells_ > 0 && cells_ % cellsPerLine_ == 0) report_.print(bands_.indent);
    report_.print(bands_.cell);
    ++cells_;
}

}  // namespace krv
