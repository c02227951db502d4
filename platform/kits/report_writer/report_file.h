#pragma once
// A report file of the report-writer kit: the layout a person designs (bands of controls),
// the record filter and sort order, the paper and the report's type and name. Positions and
// sizes are thousandths of an inch, as the report runtime has them; a band's controls are
// placed inside the band. Font sizes are points.
//
// On disk a report file is JSON text (UTF-8), versioned:
//
//     {"format": "KRVIN report", "version": 1, "type": "PrintItemListFM", "name": "Item List",
//      "filter": "INM:OnHand > 0", "order": "+INM:Category,+INM:ItemID",
//      "paper": {"width": 8500, "height": 11000, "orientation": "portrait"},
//      "bands": [{"kind": "pageHeader", "height": 500, "controls": [
//                   {"kind": "text", "x": 0, "y": 0, "width": 3000, "height": 250, "text": "Items",
//                    "font": {"face": "Arial", "size": 14, "weight": 700, "italic": false}, "align": "left"}]},
//                {"kind": "groupHeader", "group": "INM:Category", "height": 250, "controls": [...]},
//                {"kind": "detail", "height": 200, "controls": [
//                   {"kind": "field", "field": "INM:ItemID", "picture": "@s15", ...},
//                   {"kind": "expression", "expression": "INM:OnHand * INM:LastCost", "picture": "@n-14.2", ...},
//                   {"kind": "total", "function": "sum", "expression": "INM:OnHand", "reset": "group", ...},
//                   {"kind": "line", ...}, {"kind": "box", "lineWidth": 10, ...}, {"kind": "image", "text": "logo.png",
//                   ...}]},
//                {"kind": "groupFooter", "group": "INM:Category", ...}, {"kind": "summary", ...},
//                {"kind": "pageFooter", ...}]}
//
// Group headers and footers name the expression they break on; the groups nest in the order
// their expressions first appear (the first is the outermost). A text control whose picture
// is a page picture ("pPage <<<#p") prints the page number.
//
// A report file is outside input: reading checks its whole shape, its sizes and its counts
// and names the place of the first fault ("bands[2].controls[0].x: ..."); nothing of a file
// that fails is taken.
#include <string>
#include <string_view>
#include <vector>

namespace krv::reportwriter {

inline constexpr int kReportFileVersion = 1;
inline constexpr std::string_view kReportFileFormat = "KRVIN report";

// Limits on what a report file may hold.
inline constexpr std::size_t kMaxReportFileBytes = 1 << 20;
inline constexpr std::size_t kMaxBands = 64;
inline constexpr std::size_t kMaxControlsPerBand = 256;
inline constexpr std::size_t kMaxControls = 2048;
inline constexpr std::size_t kMaxTextLength = 1024;  // texts, expressions, filter, order
inline constexpr std::size_t kMaxNameLength = 64;    // the report's name, as the kit holds it
inline constexpr int kMaxPictureWidth = 1024;        // characters of a value printed through a picture
inline constexpr int kMaxNesting = 8;                // of objects and arrays
inline constexpr int kMaxPaperSide = 32767;          // 32.767 inches: a page file's box is signed 16-bit
inline constexpr int kMinPaperSide = 1000;
inline constexpr int kMaxFontSize = 144;  // points
inline constexpr int kMaxLineWidth = 500;

enum class BandKind { PageHeader, PageFooter, GroupHeader, GroupFooter, Detail, Summary };
enum class ControlKind { Text, Field, Expression, Total, Line, Box, Image };
enum class TotalFunction { Sum, Count, Average, Min, Max };
// When a total starts again: after every detail, when its group breaks, or never.
enum class TotalReset { Detail, Group, Report };
enum class TextAlign { Left, Center, Right };

struct FontSpec {
    std::string face = "Arial";
    int size = 10;  // points
    int weight = 400;
    bool italic = false;

    bool operator==(const FontSpec&) const = default;
};

struct ControlSpec {
    ControlKind kind = ControlKind::Text;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string text;        // a text control's text; an image's file name
    std::string field;       // a field control's bound name ("INM:ItemID")
    std::string expression;  // an expression control's expression; a total's operand
    std::string picture;     // how the value prints; blank: as it is
    FontSpec font;
    TextAlign align = TextAlign::Left;
    TotalFunction function = TotalFunction::Sum;
    TotalReset reset = TotalReset::Report;
    int lineWidth = 0;  // lines and boxes

    bool operator==(const ControlSpec&) const = default;
};

struct BandSpec {
    BandKind kind = BandKind::Detail;
    std::string group;  // group headers and footers: the expression they break on
    int height = 0;
    std::vector<ControlSpec> controls;

    bool operator==(const BandSpec&) const = default;
};

struct ReportFile {
    std::string type;  // the procedure it belongs to ("PrintItemListFM"); blank: any
    std::string name;
    std::string filter;
    std::string order;
    int paperWidth = 8500;  // as printed in portrait
    int paperHeight = 11000;
    bool landscape = false;
    std::vector<BandSpec> bands;

    bool operator==(const ReportFile&) const = default;
};

// The report file's text, in the form reading takes back unchanged.
std::string reportFileText(const ReportFile& report);

// Reads a report file's text into `report`. False with the fault and its place in `error`
// (and `report` untouched) when the text is not a report file this program reads.
[[nodiscard]] bool readReportFile(std::string_view text, ReportFile& report, std::string& error);

// The same checks for a report held in memory (what a designer is about to save).
[[nodiscard]] bool checkReportFile(const ReportFile& report, std::string& error);

// Whether a control's picture can print its values: blank, or a picture this system reads
// whose values are at most kMaxPictureWidth characters wide. False with the reason in `error`.
[[nodiscard]] bool checkPicture(const std::string& picture, std::string& error);

// The words the file uses for a kind, function, reset or alignment ("groupHeader", "sum",
// "right"), and back; for BandKind, ControlKind, TotalFunction, TotalReset and TextAlign.
template <class E>
std::string_view wordOf(E value);
template <class E>
bool fromWord(std::string_view word, E& value);  // false for a word the file does not use
template <class E>
std::vector<std::string> wordsOf();  // every word, in order

}  // namespace krv::reportwriter
