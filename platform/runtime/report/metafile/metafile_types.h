// Values shared by the metafile writer, reader and player.
#pragma once

#include <cstdint>
#include <string>

namespace krv::metafile {

// The key in the first four bytes of every page file; parseMetafile refuses files without it.
inline constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
// The units per inch written into every page header, which makes one logical unit a thousandth of
// an inch.
inline constexpr int kUnitsPerInch = 1000;

enum class Orientation { Portrait, Landscape };

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

// Edges are in logical units. A page box is parsed only when right > left and bottom > top.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// height is the character (em) height in logical units; weight 400 normal, 700 bold.
struct Font {
    std::string face = "Arial";
    // 139 units is 10 points: 10/72 inch is 138.9 thousandths, rounded up.
    int height = 139;  // 10 points
    // PageFonts treats a weight of 600 and above as bold.
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    // The writer stores this value as both the escapement and the orientation.
    int escapement = 0;  // tenths of a degree
    Colour colour{};
};

enum class PenStyle : std::uint16_t { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Null = 5 };
struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 0;  // logical units; 0 is the thinnest line
    Colour colour{};
};

enum class BrushStyle : std::uint16_t { Solid = 0, Null = 1, Hatched = 2 };
struct Brush {
    BrushStyle style = BrushStyle::Solid;
    // A default brush fills solid white.
    Colour colour{255, 255, 255};
    std::uint16_t hatch = 0;
};

enum class BackgroundMode : std::uint16_t { Transparent = 1, Opaque = 2 };

// Text alignment flags as the format defines them.
namespace TextAlign {
// Horizontal and vertical flags share bits (Center includes Right, Baseline includes Bottom), so
// read each one with its mask, as in (align & HorizontalMask) == Center, not with a single bit
// test. Example: Center with Baseline is 30.
inline constexpr std::uint16_t Left = 0;
inline constexpr std::uint16_t Right = 2;
inline constexpr std::uint16_t Center = 6;
inline constexpr std::uint16_t Top = 0;
inline constexpr std::uint16_t Bottom = 8;
inline constexpr std::uint16_t Baseline = 24;
inline constexpr std::uint16_t HorizontalMask = 6;
inline constexpr std::uint16_t VerticalMask = 24;
}  // namespace TextAlign

// Text output options.
inline constexpr std::uint16_t kTextOpaque = 0x0002;
// The writer sets this when a clip rectangle is given, and four clip words then follow the options
// word.
inline constexpr std::uint16_t kTextClipped = 0x0004;

// Record functions.
namespace Function {
// The end record closes the file; parseMetafile stops there and does not keep it.
inline constexpr std::uint16_t End = 0x0000;
inline constexpr std::uint16_t SetBkColor = 0x0201;
inline constexpr std::uint16_t SetBkMode = 0x0102;
inline constexpr std::uint16_t SetMapMode = 0x0103;
inline constexpr std::uint16_t SetTextAlign = 0x012E;
inline constexpr std::uint16_t SetTextColor = 0x0209;
inline constexpr std::uint16_t SetWindowOrg = 0x020B;
inline constexpr std::uint16_t SetWindowExt = 0x020C;
inline constexpr std::uint16_t MoveTo = 0x0214;
inline constexpr std::uint16_t LineTo = 0x0213;
inline constexpr std::uint16_t Rectangle = 0x041B;
inline constexpr std::uint16_t ExtTextOut = 0x0A32;
inline constexpr std::uint16_t TextOut = 0x0521;
inline constexpr std::uint16_t SelectObject = 0x012D;
inline constexpr std::uint16_t DeleteObject = 0x01F0;
inline constexpr std::uint16_t CreatePenIndirect = 0x02FA;
inline constexpr std::uint16_t CreateFontIndirect = 0x02FB;
inline constexpr std::uint16_t CreateBrushIndirect = 0x02FC;
inline constexpr std::uint16_t StretchDib = 0x0F43;
inline constexpr std::uint16_t DibStretchBlt = 0x0B41;
inline constexpr std::uint16_t SaveDc = 0x001E;
inline constexpr std::uint16_t RestoreDc = 0x0127;
}  // namespace Function

}  // namespace krv::metafile
