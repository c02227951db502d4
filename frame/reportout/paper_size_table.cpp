/*
 * Holds the paper sizes a page can be given by code, each with a width and height in points and a
 * display name, and finds a size by its code. Codes 1 to 41 come in order, and a user-defined row
 * of code 0 with zero sizes ends the table. The lookup never returns that last row, so a caller
 * gets nullptr for code 0 just as for an unknown code and must supply its own size.
 */
#include "frame/reportout/paper_size_table.h"

namespace krv {

// Sizes are inches times 72 or millimetres times 72/25.4: Letter at 8 1/2 x 11 in gives 612 x 792,
// and A4's 210 mm gives 595.276. Landscape sheets such as Ledger list the wider side first.
const std::array<PaperSize, 42> PaperSizeTable{{
    {1, 612, 792, "Letter 8 1/2 x 11 in"},
    {2, 612, 792, "Letter Small 8 1/2 x 11 in"},
    {3, 792, 1224, "Tabloid 11 x 17 in"},
    {4, 1224, 792, "Ledger 17 x 11 in"},
    {5, 612, 1008, "Legal 8 1/2 x 14 in"},
    {6, 396, 612, "Statement 5 1/2 x 8 1/2 in"},
    {7, 522, 756, "Executive 7 1/4 x 10 1/2 in"},
    {8, 841.89, 1190.551, "A3 297 x 420 mm"},
    {9, 595.276, 841.89, "A4 210 x 297 mm"},
    {10, 595.276, 841.89, "A4 Small 210 x 297 mm"},
    {11, 419.528, 595.276, "A5 148 x 210 mm"},
    {12, 708.661, 1003.465, "B4 250 x 354"},
    {13, 515.906, 728.504, "B5 182 x 257 mm"},
    {14, 612, 936, "Folio 8 1/2 x 13 in"},
    {15, 609.449, 779.528, "Quarto 215 x 275 mm"},
    {16, 720, 1008, "10x14 in"},
    {17, 792, 1224, "11x17 in"},
    {18, 612, 792, "Note 8 1/2 x 11 in"},
    {19, 279, 639, "Envelope #9 3 7/8 x 8 7/8"},
    {20, 297, 684, "Envelope #10 4 1/8 x 9 1/2"},
    {21, 324, 747, "Envelope #11 4 1/2 x 10 3/8"},
    {22, 342, 792, "Envelope #12 4 \276 x 11"},
    {23, 360, 828, "Envelope #14 5 x 11 1/2"},
    // The ANSI C, D and E sheets: 17 x 22, 22 x 34 and 34 x 44 inches.
    {24, 1224, 1584, "C size sheet"},
    {25, 1584, 2448, "D size sheet"},
    {26, 2448, 3168, "E size sheet"},
    {27, 311.811, 623.622, "Envelope DL 110 x 220mm"},
    {28, 459.213, 649.134, "Envelope C5 162 x 229 mm"},
    {29, 918.425, 1298.268, "Envelope C3  324 x 458 mm"},
    {30, 649.134, 918.425, "Envelope C4  229 x 324 mm"},
    {31, 323.15, 459.213, "Envelope C6  114 x 162 mm"},
    {32, 323.15, 649.134, "Envelope C65 114 x 229 mm"},
    {33, 708.661, 1000.63, "Envelope B4  250 x 353 mm"},
    {34, 498.898, 708.661, "Envelope B5  176 x 250 mm"},
    {35, 498.898, 354.331, "Envelope B6  176 x 125 mm"},
    {36, 311.811, 651.969, "Envelope 110 x 230 mm"},
    {37, 279, 540, "Envelope Monarch 3.875 x 7.5 in"},
    {38, 261, 468, "6 3/4 Envelope 3 5/8 x 6 1/2 in"},
    {39, 1071, 792, "US Std Fanfold 14 7/8 x 11 in"},
    {40, 612, 864, "German Std Fanfold 8 1/2 x 12 in"},
    {41, 612, 936, "German Legal Fanfold 8 1/2 x 13 in"},
    {0, 0, 0, "User-Defined Paper Size"},
}};

const PaperSize* findPaperSize(std::int32_t code) {
    // Stopping at row + 1 leaves out the user-defined row. The search is linear and returns the
    // first row with the code, so any code outside 1 to 41 ends in nullptr.
    for (std::size_t row = 0; row + 1 < PaperSizeTable.size(); ++row) {
        if (PaperSizeTable[row].code == code) return &PaperSizeTable[row];
    }
    return nullptr;
}

}  // namespace krv
