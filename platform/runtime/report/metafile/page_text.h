// The texts printed on a page, read back from its page file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/report/metafile/metafile_reader.h"

namespace krv::metafile {

struct PageText {
    int x = 0;
    int y = 0;
    std::uint16_t options = 0;
    Rect clip;                 // valid when options has kTextClipped or kTextOpaque
    std::uint16_t align = 0;   // text alignment in force
    std::string text;          // Windows-1252 bytes, as written
};

// The text of one EXTTEXTOUT record, drawn with the given alignment; nothing
// when the record is of another kind or too short.
std::optional<PageText> textOf(const MetafileRecord& record, std::uint16_t align);

// Every text record of the page in the order written.
std::vector<PageText> pageTexts(const Metafile& page);

// The texts grouped into lines by y (texts whose y lies within tolerance of the
// line's first text join it), lines top to bottom, texts left to right, joined
// by one blank.
std::vector<std::string> pageTextLines(const Metafile& page, int tolerance = 30);

}  // namespace krv::metafile
