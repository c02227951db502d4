#pragma once
// Blocks of narrow cells beside a heading cell, as the listings print them: a block starts a
// line with its heading cell, its cells stand beside it as many to a line as the line holds,
// and each further line of the block starts with an empty band as wide as the heading cell,
// so that the cells stay lined up under one another. Blocks after the first are set apart
// by a full-width gap band. The report's engine places a narrow band beside the band before
// it when it fits; these bands only have to be printed in the right order.
//
//     CellLines lines(report, {.cell = price_, .indent = indent_, .gap = space_}, 3);
//     for (each item) {
//         if (lines.startBlock(item_)) addExportRow("");
//         for (each price) lines.addCell();
//     }
#include "platform/runtime/report/report.h"

namespace krv {

struct CellLineBands {
    int cell = 0;    // one cell of a block
    int indent = 0;  // empty, as wide as a block's heading cell
    int gap = 0;     // full width, between two blocks
};

class CellLines {
public:
    CellLines(report::Report& report, CellLineBands bands, int cellsPerLine)
        : report_(report), bands_(bands), cellsPerLine_(cellsPerLine) {}

    // Starts a block with the band `heading` (a heading cell, or a full-width band for a block
    // without cells), after the gap when a block came before it. True when the gap was printed.
    bool startBlock(int heading);
    // Prints the block's next cell, on a new indented line once the line holds its cells.
    void addCell();

private:
    report::Report& report_;
    CellLineBands bands_;
    int cellsPerLine_;
    bool started_ = false;
    int cells_ = 0;  // of the block being printed
};

}  // namespace krv
