// The paper sizes a PDF page can be given by code, in points (1/72 inch).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace krv {

struct PaperSize {
    std::uint8_t code = 0;
    double width = 0;
    double height = 0;
    std::string_view name;  // Windows-1252
};

// Rows 1 to 41 are the codes; the last row is the user-defined size, never matched.
extern const std::array<PaperSize, 42> PaperSizeTable;

// The row of a code among the first 41; nullptr when none has it.
const PaperSize* findPaperSize(std::int32_t code);

}  // namespace krv
